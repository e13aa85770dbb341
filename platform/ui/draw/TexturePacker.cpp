/*
 * Places pictures on a texture page through stb_rect_pack and copies their texels in with a frame
 * of repeated edges. Add reserves room on the current page or begins a new one, and returns the
 * region without its frame. Only the newest page is filled further; older textures live on through
 * the regions that share them.
 */
#include "platform/ui/draw/TexturePacker.h"

#include <stb_rect_pack.h>

#include <cstring>
#include <optional>
#include <vector>

namespace Platform::Ui {

// Space holds pointers into Nodes and into itself, so a page stays at one heap address and Nodes
// keeps its size once BeginPage has set it up.
struct TexturePacker::Page {
    std::shared_ptr<Texture> Picture;
    std::vector<stbrp_node> Nodes;
    stbrp_context Space;

    std::optional<Vector2Int> Reserve(Vector2Int size) {
        stbrp_rect place{.w = size.x, .h = size.y};
        if (!stbrp_pack_rects(&Space, &place, 1)) {
            return std::nullopt;
        }
        return Vector2Int(place.x, place.y);
    }
};

TexturePacker::TexturePacker(Vector2Int pageSize, TextureFormat format, int padding, bool mipmaps)
    : m_pageSize(pageSize), m_format(format), m_padding(padding), m_mipmaps(mipmaps) {}

TexturePacker::~TexturePacker() = default;

TextureRegion TexturePacker::Add(Vector2Int size, std::span<const uint8_t> texels) {
    // Whole blocks keep a picture's texels together on the first smaller mipmap levels.
    constexpr int Block = 4;
    // Room for the frame on both sides, rounded up to whole blocks: 31 texels with a padding of 1
    // need 33 and get 36.
    const Vector2Int room = (size + 2 * m_padding + Block - 1) / Block * Block;
    auto place = m_page ? m_page->Reserve(room) : std::nullopt;
    if (!place) {
        // At least as large as the room on both axes, so the second Reserve on the empty page
        // succeeds.
        BeginPage(glm::max(m_pageSize, room));
        place = m_page->Reserve(room);
    }
    const Vector2Int corner = place.value() + m_padding;
    Copy(corner, size, texels);
    const Vector2 page(m_page->Picture->Width(), m_page->Picture->Height());
    return {m_page->Picture,
            Rect::FromCorners(Vector2(corner) / page, Vector2(corner + size) / page)};
}

void TexturePacker::BeginPage(Vector2Int size) {
    auto picture = std::make_shared<Texture>(size.x, size.y, m_format);
    picture->Sampling = {.Wrap = TextureWrap::Clamp, .Mipmaps = m_mipmaps};
    m_page = std::make_unique<Page>();
    m_page->Picture = std::move(picture);
    m_page->Nodes.resize(size.x);
    // One node for each texel of width lets the packer place rectangles without rounding their
    // widths up.
    stbrp_init_target(&m_page->Space, size.x, size.y, m_page->Nodes.data(), size.x);
}

void TexturePacker::Copy(Vector2Int corner, Vector2Int size, std::span<const uint8_t> texels) {
    const size_t texel = BytesPerTexel(m_format);
    const size_t rowBytes = size.x * texel;
    const size_t pageWidth = m_page->Picture->Width();
    uint8_t* page = m_page->Picture->EditTexels().data();
    // Clamping the row repeats the first and last ones into the frame: a height of 3 with a
    // padding of 1 reads rows 0, 0, 1, 2, 2. The inner loop then extends each row sideways, which
    // fills the frame's corners as well.
    for (int y = -m_padding; y < size.y + m_padding; ++y) {
        const uint8_t* from = texels.data() + Clamp(y, 0, size.y - 1) * rowBytes;
        uint8_t* to = page + ((corner.y + y) * pageWidth + corner.x) * texel;
        std::memcpy(to, from, rowBytes);
        for (int x = 0; x < m_padding; ++x) {
            std::memcpy(to - (x + 1) * texel, from, texel);
            std::memcpy(to + rowBytes + x * texel, from + rowBytes - texel, texel);
        }
    }
}

}  // namespace Platform::Ui
