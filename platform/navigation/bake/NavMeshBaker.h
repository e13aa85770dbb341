#pragma once

#include <span>

#include "platform/navigation/NavMesh.h"

namespace Platform::Navigation {

/// Lengths are world units.
struct BakeSettings {
    float CellSize = 0.125f;
    float WalkerRadius = 0.25f;
    float WalkerHeight = 1;
    float HighestStep = 0.25f;
    float SteepestSlopeDegrees = 40;
};

/// Works out where a walker can stand on the given surface: three points a triangle, clockwise
/// as seen from above. Throws an Error when nothing of it is walkable.
NavMesh BakeNavMesh(std::span<const Vector3> surface, const BakeSettings& settings = {});

}  // namespace Platform::Navigation
