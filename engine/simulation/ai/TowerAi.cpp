/*
 * Runs towers, which shoot from where they stand, and passes rally orders on to their troops.
 * UpdateTdTower takes one step per call: search, drop the target or attack it. A rally order is
 * copied into each troop's link, where the troop finds it on its own turn.
 */
#include "engine/simulation/ai/TowerAi.h"

#include <utility>

#include "engine/simulation/ai/Armament.h"
#include "engine/simulation/ai/Formation.h"
#include "engine/simulation/ai/Search.h"

namespace QELM::Engine::Ai {

void UpdateTdTower(AiUnit& unit) {
    if (RemoveIfDead(unit)) {
        return;
    }
    UpdateSearchCooldown(unit);
    // Read before the search, so a newly found enemy is attacked on the next call at the earliest.
    const Entity target = unit.Behavior.TargetEntity;
    if (!TargetIsValid(unit.World, target)) {
        if (unit.Behavior.SearchCoolDown <= 0) {
            DependentWeaponsSearch(unit, unit.Position().xz());
            // Starts after a find too, unlike in SearchWithCooldown.
            unit.Behavior.SearchCoolDown = AiSearchPeriod;
        }
    } else if (TargetIsOutOfAllWeaponRange(unit, target) ||
               NoValidWeaponToAttack(unit, target, WeaponSet::Dependent)) {
        SetAttackTarget(unit, Entity::Null);
    } else {
        TryInitiateAttack(unit, target, WeaponSet::Dependent);
    }
}

bool ProcessChangeRallyInputCmd(const AiUnit& unit) {
    auto& pending = unit.Get<UnitCommandComponent>();
    if (pending.Type == UnitCommandType::None) {
        return false;
    }
    // Taken out before the checks, so an order that is dropped does not come up again.
    const UnitCommandComponent command = std::exchange(pending, {});
    const bool onUnit = command.Type == UnitCommandType::AttackUnit;
    if (onUnit && !unit.Exists(command.TargetEntity)) {
        return false;
    }
    const FVector rallyPoint =
        (onUnit ? unit.PositionOf(command.TargetEntity) : command.TargetLocation).x0z();
    // The tower keeps the point relative to itself, the troops get it in the world: a tower at
    // (10, 0, 4) with a rally point at (12, 0, 7) stores (2, 0, 3).
    unit.Get<RallyPointComponent>().RallyPointLocalPosition = rallyPoint - unit.Position().x0z();
    ForEachTroop(unit.World, unit.Self, [&](Entity, ChildrenComponent& troop) {
        troop.RallyPoint = rallyPoint;
        troop.RallyPointChanged = true;
        troop.RallyPointUnit = command.TargetEntity;
    });
    return true;
}

void UpdateBarracksTower(const AiUnit& unit) {
    ProcessChangeRallyInputCmd(unit);
}

void KeepTroopsInFormation(AiUnit& unit) {
    const int count = static_cast<int>(unit.Get<Buffer<ChildrenEntityBufferElement>>().size());
    if (count != unit.Behavior.LastChildrenCount) {
        CalcChildrenFormation(unit.World, unit.Self);
        // Noted even if no formation was made, so the next attempt waits for another change in
        // number.
        unit.Behavior.LastChildrenCount = count;
    }
}

}  // namespace QELM::Engine::Ai
