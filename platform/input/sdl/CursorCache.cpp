/*
 * Shows the wanted cursor through SDL and builds a system cursor only when a look is first asked
 * for. `Show` returns early while the look stays the same; otherwise it searches the list and lets
 * `Create` fill a gap.
 */
#include "platform/input/sdl/CursorCache.h"

#include <algorithm>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/render/Png.h"

namespace Platform {

void CursorCache::Show(const Cursor& cursor) {
    if (cursor == m_shown) {
        return;
    }
    m_shown = cursor;
    auto known = std::ranges::find(m_known, cursor, [](const auto& entry) { return entry.first; });
    if (known == m_known.end()) {
        // A null from `Create` is stored as well, so a picture that failed is not read and logged
        // again.
        known = m_known.emplace(known, cursor, SystemCursor(Create(cursor), SDL_FreeCursor));
    }
    SDL_SetCursor(known->second ? known->second.get() : SDL_GetDefaultCursor());
}

SDL_Cursor* CursorCache::Create(const Cursor& cursor) {
    if (cursor.Image.empty()) {
        return nullptr;
    }
    std::shared_ptr<Texture> picture;
    try {
        picture = Png::Read(Assets::ReadBytes(cursor.Image));
    } catch (const Error& error) {
        Log::Error("Cannot load the cursor \"{}\": {}", cursor.Image, error.what());
        return nullptr;
    }

    const Vector2Int size(picture->Width(), picture->Height());
    const int pitch = size.x * BytesPerTexel(picture->Format());
    std::vector<uint8_t> rowsFromTop;
    // The texels start with the bottom row and the surface with the top one, so the rows are
    // copied in reverse.
    for (int y = size.y - 1; y >= 0; --y) {
        const auto row = picture->Texels().subspan(size_t(y) * pitch, pitch);
        rowsFromTop.insert(rowsFromTop.end(), row.begin(), row.end());
    }
    // The surface borrows these pixels without copying them, so `rowsFromTop` has to outlive it.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(rowsFromTop.data(), size.x, size.y, 32, pitch,
                                           SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    // On a 32 by 32 picture, (40, 5) becomes (31, 5).
    const Vector2Int hotSpot = glm::clamp(Vector2Int(cursor.HotSpot), Vector2Int(0), size - 1);
    return SDL_CreateColorCursor(surface.get(), hotSpot.x, hotSpot.y);
}

}  // namespace Platform
