#pragma once

#include <string_view>

#include "engine/simulation/ai/AiContext.h"

/// The enemies: creeps that walk a lane to the ship, and jungle creeps, which guard an area.
namespace QELM::Engine::Ai {

/// A lane creep with this tag walks its lane backwards.
inline constexpr std::string_view FearTagName = "gt_fear";
/// A lane creep with this tag wanders on the spot. It outranks fear.
inline constexpr std::string_view PolymorphTagName = "gt_polymorph";

/// A creep fights whoever engages it, and the ship at its lane's end. An aggressive one also stops
/// for enemies that it sees on the way. One without a lane becomes a jungle creep.
void UpdateTdCreep(AiUnit& unit, bool aggressive);

void UpdateJungleCreep(AiUnit& unit);

/// Goes for the unit's target, or else the ship, while the unit stays in its defence area.
void JungleCreepAttack(AiUnit& unit);

/// Gives the unit a defence area around `position` that reaches the ship, and the ship as target.
void ToJungleCreep(AiUnit& unit, const FVector& position, bool changeBehaviorType);

/// Whether fear or polymorph, or the end of one, has taken up the unit's turn.
bool HandleTagBehavior(AiUnit& unit);

}  // namespace QELM::Engine::Ai
