#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Bound.h"
#include "platform/geometry/Color.h"
#include "platform/render/DeviceResource.h"

namespace Platform {

enum class TextureFormat { Rgba8, R8, RgbaHalf };
enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

int BytesPerTexel(TextureFormat format);

struct TextureSampling {
    TextureFilter Filter = TextureFilter::Bilinear;
    TextureWrap Wrap = TextureWrap::Repeat;

    /// Only for the 8-bit formats, and not for render textures.
    bool Mipmaps = false;

    bool operator==(const TextureSampling&) const = default;
};

/// The texels of all the textures held at once: decoded pictures, the atlases packed from them,
/// the glyphs of fonts. A picture of a few kilobytes decodes to as many as 16 MiB, so a texture
/// that would take the sum past the figure is refused before its texels are made.
extern Bound HeldPictureBytes;

/// A picture that shaders can sample. Texel (0, 0) and texture coordinate (0, 0) are bottom left.
/// Making one or giving it texels throws a TooLargeError when that would pass HeldPictureBytes.
class Texture : public DeviceResource {
public:
    static constexpr int MaxSize = 16384;

    /// All zeros. Throws an ArgumentError for a side outside 1 to MaxSize.
    Texture(int width, int height, TextureFormat format = TextureFormat::Rgba8);

    /// From raw texels, row after row from row 0. Throws an ArgumentError unless they fit exactly.
    Texture(int width, int height, TextureFormat format, std::span<const uint8_t> texels);

    virtual ~Texture();

    static const std::shared_ptr<Texture>& White();
    static const std::shared_ptr<Texture>& Black();

    /// Magenta checks: stands in for a picture that could not be loaded.
    static const std::shared_ptr<Texture>& Placeholder();

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    TextureFormat Format() const { return m_format; }

    /// Empty for a render texture, whose picture is on the device alone.
    std::span<const uint8_t> Texels() const { return m_texels; }

    /// The texels, to be changed now; the next draw uploads them all.
    std::span<uint8_t> EditTexels();

    /// Takes a new size; the texels become zeros.
    void Resize(int width, int height);

    // Blocks of pixels run row after row from the bottom. One that does not lie inside the
    // texture is an ArgumentOutOfRangeError.
    Color Pixel(int x, int y) const;
    std::vector<Color> Pixels() const;
    void SetPixel(int x, int y, const Color& color);
    void SetPixels(std::span<const Color> colors);
    void SetPixels(int x, int y, int width, int height, std::span<const Color> colors);

    TextureSampling Sampling;

    /// For error messages.
    std::string Name;

protected:
    struct WithoutTexels {};
    Texture(int width, int height, TextureFormat format, WithoutTexels);

private:
    size_t ByteCount() const;
    /// Counts the texels that have just been made, in place of `before` bytes.
    void CountTexels(size_t before);
    size_t OffsetOf(int x, int y) const;

    int m_width;
    int m_height;
    TextureFormat m_format;
    std::vector<uint8_t> m_texels;
};

}  // namespace Platform
