#pragma once

#include <SDL.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/input/Cursor.h"

namespace Platform {

/// The system's cursors for the pictures that have been asked for so far.
class CursorCache {
public:
    /// A picture that cannot be loaded is logged once, and shows as the system's own cursor.
    void Show(const Cursor& cursor);

private:
    using SystemCursor = std::unique_ptr<SDL_Cursor, decltype(&SDL_FreeCursor)>;

    static SDL_Cursor* Create(const Cursor& cursor);

    std::vector<std::pair<Cursor, SystemCursor>> m_known;
    Cursor m_shown;
};

}  // namespace Platform
