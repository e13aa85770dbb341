/*
 * Builds meshes, pictures, shader texts and material files in the test itself, passes them to the
 * platform's readers, and checks both what comes out and how bad input is refused. Refusals are
 * matched by exception type and often by part of the message too. The mesh test and the picture
 * size cases take their bytes from the matching writer, so they check the pair together. The
 * material test goes through asset files, hence the scene fixture.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "platform/core/Errors.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFile.h"
#include "platform/render/Png.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/ShaderFile.h"
#include "platform/render/Texture.h"
#include "tests/support/SceneTest.h"

namespace Platform {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

// Serves as the include callback for the shader tests. The text it returns includes its own file
// again, so a reader that followed each include blindly would not finish. The IoError for another
// name has to reach the caller as a FormatError that still names the file.
std::string ReadInclude(std::string_view name) {
    if (name != "Loop.glsl") {
        throw IoError(fmt::format("no file {}", name));
    }
    return "#include \"Loop.glsl\"\nincluded";
}

TEST(MeshFile, KeepsEveryChannelAndRefusesEveryCutOrCorruptFile) {
    MeshData mesh = Mesh::Quad()->Data();
    mesh.Data1.assign(4, {1, 2, 3, 4});
    mesh.SubMeshes.push_back({3, 2, 1});
    const std::string bytes = MeshFile::Write(mesh);
    const MeshData read = MeshFile::Read(bytes);
    ForEachMeshChannel([&](auto channel, const char* name, const auto&) {
        EXPECT_EQ(read.*channel, mesh.*channel) << name;
    });
    EXPECT_EQ(read.SubMeshes, mesh.SubMeshes);

    // Each cut from the empty file to one byte short must throw; the full length is left out
    // because it is valid.
    for (size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_THROW(MeshFile::Read(bytes.substr(0, length)), FormatError) << length;
    }
    // The top bytes of the topology, the vertex count, the mask and the last index.
    for (const size_t place : {size_t{7}, size_t{11}, size_t{15}, bytes.size() - 1}) {
        // With 0x7F as its top byte, a little-endian 32-bit number is at least 0x7F000000, over
        // two billion, yet still positive when read as signed, so a check for negative values
        // alone would not catch it.
        std::string corrupt = bytes;
        corrupt[place] = '\x7F';
        EXPECT_THROW(MeshFile::Read(corrupt), FormatError) << place;
    }
}

TEST(MeshData, NormalsPointToTheClockwiseSide) {
    MeshData mesh = Mesh::Quad()->Data();
    mesh.RecalculateNormals();
    EXPECT_THAT(mesh.Normals, testing::Each(Direction::Back));
}

TEST(Texture, RefusesSizesAndBlocksThatDoNotFit) {
    // One pixel of four 16-bit halves needs 8 bytes, so 7 is one short.
    const uint8_t bytes[7] = {};
    EXPECT_THROW(Texture(1, 1, TextureFormat::RgbaHalf, bytes), ArgumentError);
    EXPECT_THROW(Texture(0, 1), ArgumentError);
    Texture texture(4, 4);
    // Columns 3 and 4 are asked for and the last is 3. The two colours match the 2 x 1 block, so
    // its position is the only thing to refuse.
    EXPECT_THROW(texture.SetPixels(3, 0, 2, 1, std::vector<Color>(2)), ArgumentOutOfRangeError);
    EXPECT_THROW(texture.Pixel(0, 4), ArgumentOutOfRangeError);
}

TEST(Png, APictureIsRefusedByTheSizeInItsHeaderBeforeItsPixelsAreDecoded) {
    // Only a header: were the pixels decoded first, the refusal would say that they are missing.
    std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x40\0\0\0\x40\0\x08\x06\0\0\0", 29);
    // Fills the place of the chunk's checksum, after the 8 bytes of signature, 8 of length and
    // type and 13 of header body. The two sides are 0x4000, which is 16384.
    header += std::string(4, '\0');
    EXPECT_THAT([&] { Png::Read(header); },
                ThrowsMessage<FormatError>(
                    HasSubstr("The PNG picture is 16384 x 16384; a side may be at most 2048.")));

    const struct {
        int width, height;
        bool taken;
    } cases[] = {{Png::LargestSide, 1, true},
                 {1, Png::LargestSide, true},
                 {Png::LargestSide + 1, 1, false},
                 {1, Png::LargestSide + 1, false}};
    for (const auto& c : cases) {
        // The limit belongs to reading: the texture and the writer must accept a side of
        // LargestSide + 1, or the test would fail here, outside the expectation.
        const std::string bytes = Png::Write(Texture(c.width, c.height));
        if (c.taken) {
            EXPECT_EQ(Png::Read(bytes)->Width(), c.width);
        } else {
            EXPECT_THROW(Png::Read(bytes), FormatError) << c.width << " x " << c.height;
        }
    }
}

TEST(ShaderFile, PassesShareWhatComesBeforeThemAndNothingElse) {
    const ShaderDefinition shader = ShaderFile::Read("S", R"(@queue Transparent -5
        @cull Off
        #include "Loop.glsl"
        @pass
        @zwrite Off
        @vertex
        firstVertex
        @pass
        @fragment
        secondFragment)",
                                                     ReadInclude);
    // The offset is added to the named queue: 3000 - 5.
    EXPECT_EQ(shader.Queue, 2995);
    ASSERT_EQ(shader.Passes.size(), 2);
    const ShaderPass& second = shader.Passes[1];
    EXPECT_EQ(second.Cull.Constant, static_cast<int>(CullMode::Off));
    // The first pass turned depth writing off after its own @pass, so the second keeps the default
    // of 1, while @cull, given before both, reaches it.
    EXPECT_EQ(second.DepthWrite.Constant, 1);
    EXPECT_THAT(second.FragmentSource, HasSubstr("secondFragment"));
    // The second pass has no @vertex part, yet its vertex source still holds the shared text from
    // before the first @pass.
    EXPECT_THAT(second.VertexSource, testing::AllOf(HasSubstr("included"), Not(HasSubstr("first")),
                                                    Not(HasSubstr("second"))));
}

TEST(ShaderFile, FaultsNameTheShaderAndThePlace) {
    const std::pair<const char*, const char*> cases[] = {
        {"\n@blend One", "\"S\", line 2"},       {"@cull Sideways", "Off, Front, Back"},
        {"@default _X many", "\"many\""},        {"@queue Soon", "line 1"},
        {"#include \"Gone.glsl\"", "Gone.glsl"}, {"#include <Gone.glsl>", "quoted"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT([&] { ShaderFile::Read("S", c.first, ReadInclude); },
                    ThrowsMessage<FormatError>(HasSubstr(c.second)));
    }
}

using MaterialFile = Tests::SceneTest;

TEST_F(MaterialFile, OverridesItsShadersDefaultsAndNamesItsFaults) {
    RegisterRenderTypes();
    WriteAsset("Assets/Good.mat", R"({"Shader": "Unlit/Transparent", "Queue": 2470,
        "Keywords": ["B", "A"], "Properties": {"_Color": "#FF0000", "_Dst": 1}})");
    const auto material = Assets::Load<Material>("Assets/Good.mat");
    EXPECT_EQ(material->GetShader()->Name(), "Unlit/Transparent");
    EXPECT_EQ(material->Queue(), 2470);
    EXPECT_TRUE(material->IsKeywordEnabled("A"));
    EXPECT_EQ(material->GetColor("_Color"), Color::Red);
    EXPECT_EQ(material->GetInt("_Dst"), 1);
    // The file does not set _Src, so this 5 is the shader's own default; _Dst above comes from the
    // file.
    EXPECT_EQ(material->GetInt("_Src"), 5);

    WriteAsset("Assets/Bad.mat", R"({"Shader": "Unlit/Opaque", "Properties": {"_Color": "#F"}})");
    EXPECT_THAT([] { Assets::Load<Material>("Assets/Bad.mat"); },
                ThrowsMessage<Error>(testing::AllOf(HasSubstr("Bad.mat"), HasSubstr("_Color"))));

    // Its keywords are written into the shader's text, where a line break would start code.
    for (const char* keyword : {R"(A 1\n#define B B B)", "A-B", "1A", ""}) {
        // The raw string holds a backslash and an n, which become a line break only when the JSON
        // is read. Doubled braces come out of fmt as single ones.
        WriteAsset("Assets/Coded.mat",
                   fmt::format(R"({{"Shader": "Unlit/Opaque", "Keywords": ["{}"]}})", keyword));
        EXPECT_THAT([] { Assets::Load<Material>("Assets/Coded.mat"); },
                    ThrowsMessage<Error>(
                        testing::AllOf(HasSubstr("Coded.mat"), HasSubstr("is not a name"))))
            << keyword;
    }
}

}  // namespace
}  // namespace Platform
