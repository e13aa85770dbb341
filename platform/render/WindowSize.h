#pragma once

#include "platform/geometry/Vector.h"

namespace Platform {

/// The size in pixels for a window that asks for `wanted` on a screen whose usable area (the
/// desktop less its panels and the window's own frame) is `usable`. One that fits keeps its size;
/// a larger one shrinks to fit and keeps its shape, though never below `minimum` where the screen
/// has room for that. A `usable` area with no width or height stands for a screen that did not say,
/// and leaves `wanted` as it is.
Vector2Int FitWindowSize(Vector2Int wanted, Vector2Int usable, Vector2Int minimum);

}  // namespace Platform
