#pragma once

#include <cstdint>

#include "platform/navigation/Agent.h"

namespace Platform::Navigation {

/// What a search for the nearest agents reads of one, copied when its grid is rebuilt, so that a
/// search walks one array rather than agents all over the heap. Good while the agent stays as it
/// was at the rebuild.
struct GridMember {
    Vector2 Position;
    uint32_t Layer = 0;
    float Elevation = 0;
    /// Elevation + Height, rounded as any sum of the two is.
    float Top = 0;
    const Agent* Body = nullptr;
};

}  // namespace Platform::Navigation
