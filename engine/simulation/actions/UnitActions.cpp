/*
 * Carries out simple actions by writing straight into the unit's components or the player's
 * record. Most methods look up what they need first and do nothing if it is absent. Movement
 * orders are only left in the unit's command record, while waypoints start the movement at once
 * and set the AI's state from the outcome. Selecting and deselecting also send an actor event and
 * then call the script, after the new state has been stored.
 */
#include "engine/simulation/actions/UnitActions.h"

#include "engine/components/AbilityComponents.h"
#include "engine/components/EnumNames.h"
#include "engine/components/SelectionComponents.h"
#include "engine/simulation/actions/ActionContext.h"
#include "engine/simulation/ai/BehaviorSystem.h"
#include "engine/simulation/movement/MoveSystem.h"
#include "engine/simulation/spawning/SpawnSystem.h"
#include "engine/simulation/ui/UiStateSystem.h"

namespace QELM::Engine {

void UnitActions::ApplySelect(Entity unit) {
    ForWholeTroop(unit, &UnitActions::Select);
}

void UnitActions::ApplyDeselect(Entity unit) {
    ForWholeTroop(unit, &UnitActions::Deselect);
}

// A unit without a ChildrenComponent is left alone altogether. An orphan is handled by itself;
// otherwise the operation runs on each troop of the parent, whichever troop was named.
void UnitActions::ForWholeTroop(Entity unit, void (UnitActions::*operation)(Entity)) {
    const auto* link = m_context.Entities.TryGet<ChildrenComponent>(unit);
    if (link == nullptr) {
        return;
    }
    if (link->IsOrphan(m_context.Entities)) {
        (this->*operation)(unit);
        return;
    }
    const auto troops = m_context.TroopsOf(link->Parent);
    for (const Entity troop : *troops) {
        (this->*operation)(troop);
    }
}

void UnitActions::Select(Entity unit) {
    SelectableState& state = m_context.Entities.Get<SelectableComponent>(unit).State;
    // Only an unselected unit goes on, so selecting twice sends one event, and a unit in some
    // other state keeps it. The state is stored before the script is called, so a hook that reads
    // it sees the unit as selected.
    if (state != SelectableState::Unselected) {
        return;
    }
    state = SelectableState::Selected;
    m_context.Actors.EnqueueSelectEvent(unit, m_context.Entities.Get<UnitComponent>(unit),
                                        SelectionType::Selection);
    m_context.Script->OnUnitSelected(unit);
}

// The mirror of Select: only a unit in the Selected state is reset, so a troop that was not
// selected sends no event when the rest of its group is deselected.
void UnitActions::Deselect(Entity unit) {
    SelectableState& state = m_context.Entities.Get<SelectableComponent>(unit).State;
    if (state != SelectableState::Selected) {
        return;
    }
    state = SelectableState::Unselected;
    m_context.Actors.EnqueueDeselectEvent(unit, m_context.Entities.Get<UnitComponent>(unit),
                                          SelectionType::Selection);
    m_context.Script->OnUnitDeselected(unit);
}

// Changes the flag in the unit's statistics only; a unit that is selected at the time stays
// selected.
void UnitActions::OnSetSelectable(Entity unit, bool selectable) {
    if (auto* stats = m_context.Entities.TryGet<UnitStatsComponent>(unit)) {
        stats->UnitState.Set(UnitStateFlags::Selectable, selectable);
    }
}

// Both checks come before the move, so a unit without AI or a path that does not exist causes no
// movement. If the movement does not start, the unit falls back to attacking at random instead of
// waiting on a path.
void UnitActions::ApplySetWaypoints(Entity unit, int waypointsId, int nodeIndex,
                                    FP waypointsDispersal) {
    auto* ai = m_context.Entities.TryGet<BehaviorComponent>(unit);
    if (ai == nullptr || !m_context.Data().WaypointsData.Exists(waypointsId)) {
        return;
    }
    const WaypointsMoveState state =
        m_context.Movement.MoveAlongWaypoints(unit, waypointsId, nodeIndex, waypointsDispersal);
    ai->BehaviorState = state == WaypointsMoveState::StartMoving ? BehaviorState::WaypointMove
                                                                 : BehaviorState::RandomAttack;
}

// The record holds a single order, so a later one replaces an earlier one that has not been taken
// up.
void UnitActions::MoveToLocation(Entity unit, const FVector& location, bool fromInput) {
    if (auto* command = m_context.Entities.TryGet<UnitCommandComponent>(unit)) {
        command->Type = UnitCommandType::MoveToLocation;
        command->TargetLocation = location;
        command->FromInput = fromInput;
    }
}

void UnitActions::MoveAttackToLocation(Entity unit, const FVector& location) {
    if (auto* command = m_context.Entities.TryGet<UnitCommandComponent>(unit)) {
        command->Type = UnitCommandType::MoveAttack;
        command->TargetLocation = location;
    }
}

// The order left here is to attack the target, not merely to approach it.
void UnitActions::MoveToUnit(Entity unit, Entity target, bool fromInput) {
    if (auto* command = m_context.Entities.TryGet<UnitCommandComponent>(unit)) {
        command->Type = UnitCommandType::AttackUnit;
        command->TargetEntity = target;
        command->FromInput = fromInput;
    }
}

void UnitActions::ApplySetBehavior(Entity unit, BehaviorType type) {
    if (auto* ai = m_context.Entities.TryGet<BehaviorComponent>(unit)) {
        *ai = {.BehaviorType = type};
    }
}

void UnitActions::ApplySetUnitBounty(Entity unit, FP bounty) {
    if (auto* value = m_context.Entities.TryGet<UnitValueComponent>(unit)) {
        *value = {.Bounty = bounty};
    }
}

void UnitActions::ApplySetUnitPosition(Entity unit, const FVector& position) {
    if (auto* current = m_context.Entities.TryGet<PositionComponent>(unit)) {
        current->Value = position;
    }
}

// Only units that have a TurningComponent are rotated; for others the call does nothing.
void UnitActions::ApplySetUnitRotation(Entity unit, const FQuaternion& rotation) {
    if (auto* turning = m_context.Entities.TryGet<TurningComponent>(unit)) {
        m_context.Entities.Set(unit, RotationComponent(rotation));
        // Or the unit would turn straight back.
        turning->SetTargetRotation(rotation);
    }
}

// A negative amount takes health away. The sum is clamped, so adding 30 to 90 out of 100 gives 100
// and the excess is lost.
void UnitActions::ApplyAddHealth(Entity unit, FP amount) {
    if (auto* health = m_context.Entities.TryGet<UnitHealthComponent>(unit)) {
        health->SetCurHealthClamped(health->CurHealthClamped() + amount);
    }
}

void UnitActions::ApplySetHealth(Entity unit, FP amount) {
    if (auto* health = m_context.Entities.TryGet<UnitHealthComponent>(unit)) {
        health->SetCurHealthClamped(amount);
    }
}

void UnitActions::ApplyAddMana(Entity unit, FP amount) {
    if (auto* mana = m_context.Entities.TryGet<UnitManaComponent>(unit)) {
        mana->SetCurManaClamped(mana->CurManaClamped() + amount);
    }
}

void UnitActions::ApplySetMana(Entity unit, FP amount) {
    if (auto* mana = m_context.Entities.TryGet<UnitManaComponent>(unit)) {
        mana->SetCurManaClamped(amount);
    }
}

// An unknown player gives null and is skipped. A negative amount takes gold away, with no check
// that the player has enough.
void UnitActions::ApplyAddGold(int playerId, FP amount) {
    if (PlayerInfo* player = m_context.Data().PlayerData.FindPlayerInfo(playerId)) {
        player->Gold += amount;
    }
}

void UnitActions::ApplySetGold(int playerId, FP amount) {
    if (PlayerInfo* player = m_context.Data().PlayerData.FindPlayerInfo(playerId)) {
        player->Gold = amount;
    }
}

void UnitActions::ApplyStartWaves() {
    m_context.Spawner.SkipStartDelay();
}

// The script receives the status by name, so renaming a status changes what scripts see.
void UnitActions::OnWaveStatusChange(int waveId, SpawnStatus status) {
    m_context.Script->OnWaveStatusChange(waveId, NameOf(status));
}

// With a maximum of 80 mana the bonus is 40, and the message shows that figure. The mana itself is
// added through ApplyAddMana, which clamps it: a ship at 70 ends at 80.
void UnitActions::ApplyRestoreShip(FP timeRemaining) {
    const Entity ship = m_context.Ai.ShipEntity();
    // Has to come first, as the mana record and the ability buffer below are fetched without a
    // check.
    if (!m_context.Entities.Exists(ship)) {
        return;
    }
    const FP bonus = m_context.Entities.Get<UnitManaComponent>(ship).MaxMana * FP::Half;
    m_context.Ui.AddUiMessage(CallWaveMessage{.AddedGold = 0, .AddedMane = bonus.AsInt()});
    for (AbilityBufferElement& slot : m_context.Entities.GetBuffer<AbilityBufferElement>(ship)) {
        // Slots in other stages are not shortened. With 8 seconds skipped, a cooldown of 12
        // becomes 4 and one of 5 becomes 0, not -3. The stage is not changed here, even at zero.
        if (slot.Stage == AbilityStage::Cooldown) {
            slot.Cooldown = FMath::Max(slot.Cooldown - timeRemaining, FP::Zero);
        }
    }
    ApplyAddMana(ship, bonus);
}

// The timer entity itself is handed over, so the script can tell which timer has run.
void UnitActions::ApplyRunTimerTrigger(Entity timer) {
    m_context.Script->OnTimer(timer);
}

}  // namespace QELM::Engine
