#pragma once

#include "engine/simulation/ai/AiContext.h"

/// Towers, and the ship, which behaves like one.
namespace QELM::Engine::Ai {

/// Shoots at an enemy for as long as that is in range, without turning to it.
void UpdateTdTower(AiUnit& unit);

/// Takes a pending order as the troops' new rally point. False without one; an order that names a
/// vanished unit is dropped.
bool ProcessChangeRallyInputCmd(const AiUnit& unit);

/// A tower's duties to its troops, without the shooting: just the above.
void UpdateBarracksTower(const AiUnit& unit);

/// Forms the troops up anew when their number has changed.
void KeepTroopsInFormation(AiUnit& unit);

}  // namespace QELM::Engine::Ai
