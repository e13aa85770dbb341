#include "platform/render/Png.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "platform/core/Errors.h"

namespace Platform::Png {

Vector2Int Measure(std::string_view bytes) {
    // The library would take any of its formats; we vouch for one.
    if (!bytes.starts_with("\x89PNG") || bytes.size() > std::numeric_limits<int>::max()) {
        throw FormatError("This is not a PNG picture.");
    }
    Vector2Int size(0);
    // A picture of a megabyte can say that it is a gigabyte of pixels: its header is heeded
    // first. A header that cannot be read is left for the decoder to describe.
    if (stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                              static_cast<int>(bytes.size()), &size.x, &size.y, nullptr) &&
        std::max(size.x, size.y) > LargestSide) {
        throw UnpacksTooLargeError(fmt::format(
            "The PNG picture is {} x {}; a side may be at most {}.", size.x, size.y, LargestSide));
    }
    return size;
}

std::shared_ptr<Texture> Read(std::string_view bytes) {
    Measure(bytes);
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    stbi_set_flip_vertically_on_load(1);
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> texels(
        stbi_load_from_memory(data, size, &width, &height, nullptr, 4), stbi_image_free);
    if (!texels) {
        const char* reason = stbi_failure_reason();
        throw FormatError(std::string("The PNG picture is broken: ") + (reason ? reason : "?"));
    }
    const size_t byteCount = static_cast<size_t>(width) * height * 4;
    return std::make_shared<Texture>(width, height, TextureFormat::Rgba8,
                                     std::span(texels.get(), byteCount));
}

std::string Write(const Texture& texture) {
    if (texture.Texels().empty() || texture.Format() == TextureFormat::RgbaHalf) {
        throw ArgumentError("Only a texture with 8-bit texels can be written as a PNG picture.");
    }
    const auto append = [](void* bytes, void* chunk, int size) {
        static_cast<std::string*>(bytes)->append(static_cast<const char*>(chunk), size);
    };
    std::string bytes;
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png_to_func(append, &bytes, texture.Width(), texture.Height(),
                                BytesPerTexel(texture.Format()), texture.Texels().data(), 0)) {
        throw Error("The PNG picture could not be encoded.");
    }
    return bytes;
}

}  // namespace Platform::Png
