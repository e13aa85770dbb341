#pragma once

#include <memory>
#include <span>

#include "platform/geometry/Shapes.h"
#include "platform/render/Texture.h"

namespace Platform::Ui {

/// A part of a texture.
struct TextureRegion {
    std::shared_ptr<Texture> Page;
    Rect Uv{0, 0, 1, 1};
};

/// Gathers small pictures on shared pages, so that they can be drawn together. A new page is begun
/// when one is full.
class TexturePacker {
public:
    /// Each picture is framed by `padding` copies of its edge, so that filtering picks up nothing
    /// of its neighbours.
    TexturePacker(Vector2Int pageSize, TextureFormat format, int padding, bool mipmaps);
    ~TexturePacker();

    /// `texels` runs from the bottom row up. A picture bigger than a page gets one to itself.
    TextureRegion Add(Vector2Int size, std::span<const uint8_t> texels);

private:
    struct Page;

    void BeginPage(Vector2Int size);
    void Copy(Vector2Int corner, Vector2Int size, std::span<const uint8_t> texels);

    Vector2Int m_pageSize;
    TextureFormat m_format;
    int m_padding;
    bool m_mipmaps;
    std::unique_ptr<Page> m_page;
};

}  // namespace Platform::Ui
