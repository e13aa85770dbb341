#pragma once

#include "engine/simulation/ai/AiContext.h"

/// A barracks' troops and a hero's pets.
namespace QELM::Engine::Ai {

/// A troop guards the area around its rally point, one enemy at a time, and goes back to its place
/// when that is clear. It dies when its owner is gone.
void UpdateTdTowerTroop(AiUnit& unit);

/// Sends the troop to its place at the rally point, which becomes its home. A tower's troop has a
/// place in a formation; a pet draws one at random. The owner must exist.
void GoToRallyPoint(AiUnit& unit);

}  // namespace QELM::Engine::Ai
