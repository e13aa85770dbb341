#include "platform/render/WindowSize.h"

#include <algorithm>

namespace Platform {

Vector2Int FitWindowSize(Vector2Int wanted, Vector2Int usable, Vector2Int minimum) {
    if (usable.x <= 0 || usable.y <= 0 || (wanted.x <= usable.x && wanted.y <= usable.y)) {
        return wanted;
    }
    // Integer arithmetic, so that the side that limits comes out exactly at the screen's edge.
    const bool widthLimits = int64_t{usable.x} * wanted.y <= int64_t{usable.y} * wanted.x;
    const Vector2Int fitted =
        widthLimits
            ? Vector2Int(usable.x, static_cast<int>(int64_t{usable.x} * wanted.y / wanted.x))
            : Vector2Int(static_cast<int>(int64_t{usable.y} * wanted.x / wanted.y), usable.y);
    return glm::max(fitted, glm::min(minimum, usable));
}

}  // namespace Platform
