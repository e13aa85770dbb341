#pragma once

#include <string>

#include "platform/geometry/Vector.h"

namespace Platform {

/// The look of the mouse cursor. The event pump hands it to the window, when there is one.
struct Cursor {
    /// Address of the picture; empty for the system's own cursor.
    std::string Image;
    /// The pixel that points, from the picture's top left.
    Vector2 HotSpot;

    bool operator==(const Cursor&) const = default;

    static const Cursor& Current();
    static void Set(Cursor cursor);
};

}  // namespace Platform
