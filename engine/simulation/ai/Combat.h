#pragma once

#include <string_view>

#include "engine/simulation/ai/AiContext.h"

/// Fighting. Troops and heroes engage an enemy: the two then stand side by side and fight each
/// other alone, until one dies or breaks off. Anyone may attack without engaging.
namespace QELM::Engine::Ai {

/// A unit with this tag is never engaged.
inline constexpr std::string_view NoEngageTagName = "gt_NoEngage";

enum class OwnSwings { Finish, Cancel };

inline bool IsEngaged(const AiUnit& unit) {
    return unit.Behavior.EngageStatus == EngageStatus::Engaged;
}

inline bool IsDisEngaged(const AiUnit& unit) {
    return unit.Behavior.EngageStatus == EngageStatus::DisEngaged;
}

inline void ClearEngage(AiUnit& unit) {
    unit.Behavior.EngageStatus = EngageStatus::None;
}

/// Whether the two are engaged with each other, by their stored states.
bool IsEngagedWith(const AiUnit& unit, Entity target);

bool TargetIsInEngageArea(const AiUnit& unit, Entity target, const FVector& center);

/// Whether the two are engaged afterwards. Only `forceEngage` takes a target away from another.
bool EngageWithTarget(AiUnit& unit, Entity target, bool forceEngage = false);

/// Goes for the target, engaging it if it is near enough to `center` and free. False, and breaks
/// off, when the target is not valid.
bool EngageOrAttackTarget(AiUnit& unit, Entity target, FVector center);

/// Whether the unit's target, which must exist, is engaged with it or inside its defence area.
bool TargetIsWorthPursuing(const AiUnit& unit);

/// Lets the target go, and turns to another enemy in the defence area or else goes home.
void AbandonTarget(AiUnit& unit);

/// Ends the unit's fight and its target's too, whoever that was fighting. Stores both states.
void DisEngage(AiUnit& unit, OwnSwings swings);

/// One frame of turning to, closing in on, or striking the target.
void ChaseAttackTarget(AiUnit& unit, Entity target);

/// The two halves of that for a unit that is not engaged: out of range, and in range.
void ApproachTarget(AiUnit& unit, Entity target);
void AttackWhenFacing(const AiUnit& unit, Entity target);

/// A spot to the left or the right of the target, on the side of the unit's home, from which both
/// can strike. Draws a random angle.
FVector CalculateAttackPosition(const AiUnit& unit, Entity target);
void GoToAttackPosition(AiUnit& unit);

/// Lets every weapon that picks its own targets do so and fire.
void HandleAllIndependentWeapons(AiUnit& unit);

}  // namespace QELM::Engine::Ai
