#pragma once

#include "engine/common/Types.h"

namespace QELM::Engine {

class SharedData;

/// Draws a unit's path, ranges and radii for one frame, as far as the developer's switches ask.
void DrawUnitOverlay(Entity unit, const EntityManager& entities, const SharedData& sharedData);

}  // namespace QELM::Engine
