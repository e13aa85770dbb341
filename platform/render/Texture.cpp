/*
 * Keeps a texture's pixels in memory as rows of packed bytes and converts them to and from
 * colours. The bytes of all textures are added up in one shared count, which is checked against a
 * limit before memory is taken and corrected after each change of size. Textures made without
 * texels hold no bytes here and refuse access to pixels. Every edit marks the texture as changed.
 */
#include "platform/render/Texture.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <glm/gtc/packing.hpp>

#include "platform/core/Errors.h"
#include "platform/core/MemoryAccount.h"

namespace Platform {
namespace {

// Relaxed access is enough, as the count guards no other data. Being constinit, it is ready before
// any static object can make a texture.
constinit std::atomic<uint64_t> TexelBytesHeld{0};

/// Throws unless `bytes` more texels, for a picture of that size, keep within HeldPictureBytes.
void RequireRoomFor(int width, int height, size_t bytes) {
    if (!HeldPictureBytes.Admits(TexelBytesHeld.load(std::memory_order_relaxed) + bytes)) {
        throw TooLargeError(fmt::format(
            "A picture of {} x {} would take the pictures held past {}, the most that the game "
            "holds of decoded pictures.",
            width, height, HeldPictureBytes.FigureText()));
    }
}

void CheckSize(int width, int height) {
    if (std::min(width, height) < 1 || std::max(width, height) > Texture::MaxSize) {
        throw ArgumentError(fmt::format("A texture cannot be {} x {}.", width, height));
    }
}

std::shared_ptr<Texture> Solid(const Color& color) {
    auto texture = std::make_shared<Texture>(1, 1);
    texture->SetPixel(0, 0, color);
    return texture;
}

// Magenta squares, bright where x + y is even and dark elsewhere. Point filtering keeps their
// edges hard.
std::shared_ptr<Texture> Checks() {
    constexpr int Size = 4;
    auto texture = std::make_shared<Texture>(Size, Size);
    texture->Sampling.Filter = TextureFilter::Point;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const float level = (x + y) % 2 == 0 ? 1.0f : 0.3f;
            texture->SetPixel(x, y, Color(level, 0, level, 1));
        }
    }
    return texture;
}

}  // namespace

int BytesPerTexel(TextureFormat format) {
    // Indexed by the format's value, so the order must be that of TextureFormat.
    constexpr int Sizes[] = {4, 1, 8};
    return Sizes[static_cast<int>(format)];
}

// Leaves m_texels empty, which marks the texture as one whose pixels are not held here. The other
// constructors run this first for the check of the size.
Texture::Texture(int width, int height, TextureFormat format, WithoutTexels)
    : m_width(width), m_height(height), m_format(format) {
    CheckSize(width, height);
}

Bound HeldPictureBytes{"pictureBytes", 256 * Memory::MiB, "bytes"};

Texture::Texture(int width, int height, TextureFormat format)
    : Texture(width, height, format, WithoutTexels{}) {
    // Asked before memory is taken. If it throws, the destructor still runs, as the delegated
    // constructor has finished, and subtracts the 0 bytes held so far.
    RequireRoomFor(width, height, ByteCount());
    m_texels.resize(ByteCount());
    CountTexels(0);
}

Texture::~Texture() {
    TexelBytesHeld.fetch_sub(m_texels.size(), std::memory_order_relaxed);
}

// Swaps the texture's old share of the count for its present one. fetch_add returns the sum from
// before the addition, so `now` is added once more to report the new total.
void Texture::CountTexels(size_t before) {
    TexelBytesHeld.fetch_sub(before, std::memory_order_relaxed);
    const size_t now = m_texels.size();
    HeldPictureBytes.Use(TexelBytesHeld.fetch_add(now, std::memory_order_relaxed) + now);
}

Texture::Texture(int width, int height, TextureFormat format, std::span<const uint8_t> texels)
    : Texture(width, height, format, WithoutTexels{}) {
    if (texels.size() != ByteCount()) {
        throw ArgumentError(fmt::format("A texture of {} x {} takes {} bytes, not {}.", width,
                                        height, ByteCount(), texels.size()));
    }
    RequireRoomFor(width, height, ByteCount());
    m_texels.assign(texels.begin(), texels.end());
    CountTexels(0);
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> texture = Solid(Color::White);
    return texture;
}

const std::shared_ptr<Texture>& Texture::Black() {
    static const std::shared_ptr<Texture> texture = Solid(Color::Clear);
    return texture;
}

const std::shared_ptr<Texture>& Texture::Placeholder() {
    static const std::shared_ptr<Texture> texture = Checks();
    return texture;
}

// Marked before the caller writes, so the span is for writing at once: a later write through a
// kept span goes unmarked, and a Resize may leave the span dangling.
std::span<uint8_t> Texture::EditTexels() {
    MarkChanged();
    return m_texels;
}

// The old picture is not kept; the texels become zeros. A texture without texels stays without
// them and only changes its size.
void Texture::Resize(int width, int height) {
    CheckSize(width, height);
    const size_t before = m_texels.size();
    const size_t after =
        before == 0 ? 0 : static_cast<size_t>(width) * height * BytesPerTexel(m_format);
    // Only the growth needs room: from 4 x 4 to 8 x 8 at 4 bytes a texel it is 256 - 64 = 192
    // bytes. A refusal comes before anything has changed.
    if (after > before) {
        RequireRoomFor(width, height, after - before);
    }
    m_width = width;
    m_height = height;
    m_texels.assign(after, 0);
    CountTexels(before);
    MarkChanged();
}

Color Texture::Pixel(int x, int y) const {
    const uint8_t* texel = &m_texels[OffsetOf(x, y)];
    // Channels that the format lacks keep these values: a one-byte texel of 51 reads as (0.2, 0,
    // 0, 1).
    Vector4 value(0, 0, 0, 1);
    if (m_format == TextureFormat::RgbaHalf) {
        uint64_t halves = 0;
        // Copied rather than cast, since a byte pointer need not be aligned for a 64-bit read.
        std::memcpy(&halves, texel, sizeof halves);
        value = glm::unpackHalf4x16(halves);
    } else {
        for (int i = 0; i < BytesPerTexel(m_format); ++i) {
            value[i] = texel[i] / 255.0f;
        }
    }
    return Color(value.x, value.y, value.z, value.w);
}

std::vector<Color> Texture::Pixels() const {
    std::vector<Color> colors;
    colors.reserve(static_cast<size_t>(m_width) * m_height);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            colors.push_back(Pixel(x, y));
        }
    }
    return colors;
}

void Texture::SetPixel(int x, int y, const Color& color) {
    uint8_t* texel = &m_texels[OffsetOf(x, y)];
    const Vector4 value = color.ToVector();
    if (m_format == TextureFormat::RgbaHalf) {
        const uint64_t halves = glm::packHalf4x16(value);
        std::memcpy(texel, &halves, sizeof halves);
    } else {
        for (int i = 0; i < BytesPerTexel(m_format); ++i) {
            // Clamps to 0 to 1 and rounds, so 0.2 becomes 51 and 1.5 becomes 255. A one-byte
            // format keeps the red channel only.
            texel[i] = glm::packUnorm1x8(value[i]);
        }
    }
    MarkChanged();
}

void Texture::SetPixels(std::span<const Color> colors) {
    SetPixels(0, 0, m_width, m_height, colors);
}

void Texture::SetPixels(int x, int y, int width, int height, std::span<const Color> colors) {
    // Subtracts instead of adding x and width, which could overflow. In a texture 4 wide, 2
    // columns at x = 3 fail, as 2 is more than 4 - 3.
    const bool inside =
        std::min({x, y, width, height}) >= 0 && width <= m_width - x && height <= m_height - y;
    // Tested before the first pixel is set, so colours that do not fit leave the picture
    // untouched.
    if (!inside || colors.size() != static_cast<size_t>(width) * height) {
        throw ArgumentOutOfRangeError(
            fmt::format("{} pixels as {} x {} at ({}, {}) do not fit a texture of {} x {}.",
                        colors.size(), width, height, x, y, m_width, m_height));
    }
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            SetPixel(x + column, y + row, colors[row * width + column]);
        }
    }
}

size_t Texture::ByteCount() const {
    // Widened first, so that the product is not worked out in int.
    return static_cast<size_t>(m_width) * m_height * BytesPerTexel(m_format);
}

// Every access to a single pixel passes through here for its checks. Rows follow one another from
// y = 0: in a texture 4 wide with 4 bytes a texel, (2, 1) is at (1 * 4 + 2) * 4 = 24.
size_t Texture::OffsetOf(int x, int y) const {
    if (m_texels.empty()) {
        throw InvalidOperationError("The pixels of a render texture are on the device; Read it.");
    }
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        throw ArgumentOutOfRangeError(fmt::format("Pixel ({}, {}) is outside a texture of {} x {}.",
                                                  x, y, m_width, m_height));
    }
    return (static_cast<size_t>(y) * m_width + x) * BytesPerTexel(m_format);
}

}  // namespace Platform
