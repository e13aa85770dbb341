#pragma once

#include "engine/components/BehaviorComponents.h"
#include "engine/components/SpawnStatus.h"

namespace QELM::Engine {

struct ActionContext;

/// The simple actions, each of which changes one thing about a unit, a player or the waves. One
/// that names a missing unit, player or lane does nothing.
class UnitActions {
public:
    explicit UnitActions(ActionContext& context) : m_context(context) {}

    /// A troop is selected and deselected together with all the troops of its parent.
    void ApplySelect(Entity unit);
    void ApplyDeselect(Entity unit);
    void OnSetSelectable(Entity unit, bool selectable);

    void ApplySetWaypoints(Entity unit, int waypointsId, int nodeIndex, FP waypointsDispersal);

    /// These leave an order for the unit's AI to take up.
    void MoveToLocation(Entity unit, const FVector& location, bool fromInput);
    void MoveAttackToLocation(Entity unit, const FVector& location);
    void MoveToUnit(Entity unit, Entity target, bool fromInput);

    /// Also zeroes the radii, and forgets the target.
    void ApplySetBehavior(Entity unit, BehaviorType type);

    /// Also zeroes the unit's costs.
    void ApplySetUnitBounty(Entity unit, FP bounty);

    void ApplySetUnitPosition(Entity unit, const FVector& position);
    void ApplySetUnitRotation(Entity unit, const FQuaternion& rotation);

    /// Clamped to the pool. No health left does not kill.
    void ApplyAddHealth(Entity unit, FP amount);
    void ApplySetHealth(Entity unit, FP amount);
    void ApplyAddMana(Entity unit, FP amount);
    void ApplySetMana(Entity unit, FP amount);

    /// Gold may go below zero.
    void ApplyAddGold(int playerId, FP amount);
    void ApplySetGold(int playerId, FP amount);

    void ApplyStartWaves();
    void OnWaveStatusChange(int waveId, SpawnStatus status);

    /// The reward for calling a wave early: the ship gains half its maximum mana, and its cooldowns
    /// lose the seconds skipped.
    void ApplyRestoreShip(FP timeRemaining);

    void ApplyRunTimerTrigger(Entity timer);

private:
    void ForWholeTroop(Entity unit, void (UnitActions::*operation)(Entity));
    void Select(Entity unit);
    void Deselect(Entity unit);

    ActionContext& m_context;
};

}  // namespace QELM::Engine
