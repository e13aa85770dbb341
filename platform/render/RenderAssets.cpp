/*
 * Turns the bytes of assets into textures, meshes, shaders and materials. RegisterLoaders gives
 * the catalogue one function per type. A material takes the longest path: its JSON becomes a
 * MaterialRecord, from which ReadMaterial creates the material, then sets its queue, keywords and
 * properties. A property that names a texture goes back to the catalogue for it, and a failure
 * there yields a placeholder instead of failing the material.
 */
#include "platform/render/RenderAssets.h"

#include <algorithm>

#include "platform/assets/Assets.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/geometry/GeometryValues.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFile.h"
#include "platform/render/Png.h"
#include "platform/render/ShaderFile.h"

namespace Platform::RenderAssets {
namespace {

constexpr std::string_view ShaderFolder = "Assets/Shaders/";
constexpr std::string_view ShaderExtension = ".shader";

struct MaterialRecord {
    std::string Shader;
    // Empty when the description gives none, and then the material keeps the queue that it was
    // created with.
    std::optional<int> Queue;
    bool Instancing = false;
    std::vector<std::string> Keywords;
    std::map<std::string, Value> Properties;

    static void Describe(FieldTable<MaterialRecord>& table) {
        table.Field("Shader", &MaterialRecord::Shader)
            .Field("Queue", &MaterialRecord::Queue)
            .Field("Instancing", &MaterialRecord::Instancing)
            .Field("Keywords", &MaterialRecord::Keywords)
            .Field("Properties", &MaterialRecord::Properties);
    }
};

// The kind of the JSON value picks the setter: [1, 0, 0, 1] is a vector, 0.5 a float, text that
// starts with # a colour, and other text the address of a texture.
void SetProperty(Material& material, PropertyName name, const Value& value) {
    if (value.Is(Value::Kind::List)) {
        material.SetVector(name, ParseVector4(value));
    } else if (!value.Is(Value::Kind::Text)) {
        material.SetFloat(name, static_cast<float>(value.AsReal()));
    } else if (value.AsText().starts_with('#')) {
        material.SetColor(name, ParseColor(value));
    } else {
        material.SetTexture(name, TextureOrPlaceholder(value.AsText()));
    }
}

std::shared_ptr<Texture> LoadTexture(const AssetSource& source) {
    const std::shared_ptr<Texture> texture = Png::Read(source.Bytes);
    texture->Sampling.Mipmaps = true;
    texture->Name = source.Name;
    return texture;
}

std::shared_ptr<Mesh> LoadMesh(const AssetSource& source) {
    const auto mesh = std::make_shared<Mesh>(MeshFile::Read(source.Bytes));
    mesh->Name = source.Name;
    return mesh;
}

std::shared_ptr<Shader> LoadShader(const AssetSource& source) {
    std::string_view name = source.Address;
    // The reverse of ShaderAddress: "Assets/Shaders/Lit/Glass.shader" is named "Lit/Glass". An
    // address outside the folder, or with another extension, is kept whole as the name.
    if (name.starts_with(ShaderFolder) && name.ends_with(ShaderExtension)) {
        name.remove_prefix(ShaderFolder.size());
        name.remove_suffix(ShaderExtension.size());
    }
    // Includes are looked up in one folder, wherever the shader itself lies: "Common" is read from
    // "Assets/Shaders/Include/Common".
    const auto readInclude = [](std::string_view include) {
        return Assets::ReadBytes(fmt::format("{}Include/{}", ShaderFolder, include));
    };
    return std::make_shared<Shader>(ShaderFile::Read(name, source.Bytes, readInclude));
}

std::shared_ptr<Material> LoadMaterial(const AssetSource& source) {
    const std::shared_ptr<Material> material = ReadMaterial(source.ReadJson());
    material->Name = source.Name;
    return material;
}

}  // namespace

void RegisterLoaders() {
    Assets::RegisterLoader<Texture>(LoadTexture);
    Assets::RegisterLoader<Mesh>(LoadMesh);
    Assets::RegisterLoader<Shader>(LoadShader);
    Assets::RegisterLoader<Material>(LoadMaterial);
}

std::string ShaderAddress(std::string_view name) {
    return fmt::format("{}{}{}", ShaderFolder, name, ShaderExtension);
}

std::shared_ptr<Texture> TextureOrPlaceholder(std::string_view address) {
    try {
        // Each call that fails logs again and gives the placeholder, so a caller cannot tell from
        // the result that the load failed.
        return Assets::Load<Texture>(address);
    } catch (const std::exception& error) {
        Log::Exception(error);
        return Texture::Placeholder();
    }
}

// Only ASCII counts, whatever the locale: "FOG_2" passes, while "2D", "A-B" and an empty keyword
// do not. The test for empty must come first, as keyword[0] is read next.
bool IsKeywordName(std::string_view keyword) {
    const auto isNamePart = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    };
    return !keyword.empty() && !(keyword[0] >= '0' && keyword[0] <= '9') &&
           std::ranges::all_of(keyword, isNamePart);
}

std::shared_ptr<Material> ReadMaterial(const Json& description) {
    const auto record = FromValue<MaterialRecord>(Value::FromJson(description));
    const std::shared_ptr<Material> material = Material::Create(record.Shader);
    material->EnableInstancing = record.Instancing;
    if (record.Queue) {
        material->SetQueue(*record.Queue);
    }
    for (const std::string& keyword : record.Keywords) {
        // A keyword becomes a line of the shader's own text, so it may hold nothing but a name.
        if (!IsKeywordName(keyword)) {
            throw FormatError(fmt::format(
                "Keyword \"{}\" is not a name: a keyword is letters, digits and underscores, "
                "not starting with a digit",
                keyword));
        }
        material->EnableKeyword(keyword);
    }
    // The map is sorted, so properties are set in the order of their names, not that of the
    // description.
    for (const auto& [name, value] : record.Properties) {
        try {
            SetProperty(*material, name, value);
        } catch (const Error& error) {
            // Rethrown to say which property was at fault. Whatever the type of the Error was, it
            // leaves here as a FormatError; exceptions that are not an Error pass unchanged.
            throw FormatError(fmt::format("Property {}: {}", name, error.what()));
        }
    }
    return material;
}

}  // namespace Platform::RenderAssets
