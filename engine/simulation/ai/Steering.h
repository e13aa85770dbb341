#pragma once

#include <optional>

#include "engine/simulation/ai/AiContext.h"

/// Where a unit goes and which way it faces. These give orders; other systems carry them out.
namespace QELM::Engine::Ai {

enum class Route { Straight, Pathfinding };

/// What a walk does to the unit's present fight.
enum class Fight { Keep, Leave };

/// Leaving a fight breaks up an engaged pair, clears the target and stores the unit's state.
void GoToPosition(AiUnit& unit, const FVector& position, Fight fight, Route route);

/// Leaves the fight unless it is with this target.
void GoToTarget(AiUnit& unit, Entity target, Route route);

/// To the unit's own place in the formation at the centre of its defence area.
void ReturnToDefenseCenter(AiUnit& unit, Route route);

void StopMovement(const AiUnit& unit);

/// Only standing exactly on the point counts.
bool UnitReachedTargetPosition(const AiUnit& unit, const FVector& position, bool is2D = true);

/// Ends the `MoveToLocation` state on arrival. A unit that has stopped short is put on `goal`.
void FinishMoveToLocation(AiUnit& unit, const FVector& goal);

/// Stores the unit's state.
void SetDefenseAreaCenter(AiUnit& unit, const FVector& position);

bool WithinResetRadius(const AiUnit& unit);
bool IsUnitInArea(const AiContext& world, Entity unit, const FVector& center, FP radius);

/// The target's edge counts if it does for the weapon that found the unit's enemy.
bool IsTargetInDefenseArea(const AiUnit& unit, Entity target);
bool IsTargetOutsideDefenseArea(const AiUnit& unit, Entity target);
bool IsUnitOutsideDefenseArea(const AiUnit& unit);

/// Within `angle` degrees. A unit faces the point that it stands on.
bool IsUnitFaceTargetLocation(const PositionComponent& position, const RotationComponent& rotation,
                              const FVector& location, FP angle, bool is2D = true);
bool IsUnitFaceTargetLocation(const AiUnit& unit, const FVector& location, FP angle,
                              bool is2D = true);
bool IsUnitFaceTarget(const AiUnit& unit, Entity target, FP angle, bool is2D = true);

/// False, with nothing changed, when the unit stands on the point.
bool TurnTowardTargetPosition(const AiUnit& unit, const FVector& position, bool is2D = true);
bool TurnTowardTarget(const AiUnit& unit, Entity target, bool is2D = true);

/// The rotation that faces from one point to the other; nothing when they all but coincide.
std::optional<FQuaternion> RotationToward(const FVector& from, const FVector& to, bool is2D);

}  // namespace QELM::Engine::Ai
