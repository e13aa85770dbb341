/*
 * Keeps a UI copy of one unit's state and refreshes it on each update. UpdateFrame first decides
 * whether the frame lives on, then FindUnit picks the unit by mode, and the copy steps read from
 * UnitEntity, so FindUnit has to run before them. Identity is copied once in InitFrame for a fixed
 * unit and on each update for a selected or hovered one. Health bars stop after position, health
 * and selection.
 */
#include "engine/simulation/ui/UnitStatusFrame.h"

#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/core/TagSystem.h"
#include "engine/simulation/hooks/DebugCanvas.h"
#include "engine/simulation/hooks/DebugSwitches.h"
#include "engine/simulation/input/PreSelectionSystem.h"
#include "engine/simulation/input/SelectedSystem.h"
#include "engine/simulation/ui/UiStateSystem.h"

namespace QELM::Engine {

namespace {

/// Fills each field from the unit's component, or buffer, of the field's type.
template <typename... Fields>
void CopyFrom(const EntityManager& entities, Entity unit, Fields&... fields) {
    ((fields = entities.Get<Fields>(unit)), ...);
}

}  // namespace

// Slot key and property are not part of the key, so frames that differ only in those share one.
UnitStatusFrame::UnitStatusFrame(
    int instanceId, int typeId, UnitStatusMode mode, Engine::Entity entity, int slotKey,
    int property, std::optional<Engine::SpeechBubbleAttributes> speechBubbleAttributes)
    : UiFrame(instanceId, typeId, KeyOf(mode, entity, typeId)),
      Entity(entity),
      UiSlotKey(slotKey),
      Property(property),
      Mode(mode),
      SpeechBubbleAttributes(std::move(speechBubbleAttributes)) {}

void UnitStatusFrame::InitFrame(UiStateSystem& system) {
    UiFrame::InitFrame(system);
    if (Mode == UnitStatusMode::Unit && system.Entities().Has<UnitComponent>(Entity)) {
        CopyIdentity(system, Entity);
    }
}

bool UnitStatusFrame::UpdateFrame(UiStateSystem& system) {
    if (Mode == UnitStatusMode::Unit) {
        const auto* stats = system.Entities().TryGet<UnitStatsComponent>(Entity);
        if (stats == nullptr || !stats->Alive()) {
            // False ends the frame. A unit without stats counts as dead, so the Get calls further
            // down are not reached for it.
            return false;
        }
    }
    FindUnit(system);
    // FindUnit has already updated UnitCount and UnitEntity; the copied components stay as they
    // were.
    if (UnitEntity.IsNull()) {
        return true;
    }
    // The selected or hovered unit can differ from that of the last update, so its name and type
    // are read again.
    if (Mode != UnitStatusMode::Unit) {
        CopyIdentity(system, UnitEntity);
    }
    if (Mode == UnitStatusMode::PreSelected) {
        DrawLane(system);
    }
    CopyFrom(system.Entities(), UnitEntity, UnitPosition, UnitHealth, Selection);
    if (TypeId != HealthBarTypeId) {
        CopyDetails(system);
    }
    return true;
}

// Writes the same fields as UpdateFrame does for a health bar in Unit mode, so a change to one
// belongs in both. It does not test whether the unit is alive; the caller must.
void UnitStatusFrame::RefreshHealthBar(const PositionComponent& position,
                                       const UnitHealthComponent& health,
                                       const UnitSelectionComponent& selection) {
    UnitCount = 1;
    UnitEntity = Entity;
    UnitPosition = position;
    UnitHealth = health;
    Selection = selection;
}

void UnitStatusFrame::FindUnit(const UiStateSystem& system) {
    switch (Mode) {
        case UnitStatusMode::Unit:
            UnitCount = 1;
            UnitEntity = Entity;
            break;
        case UnitStatusMode::Selected: {
            const auto selected = system.m_selectedSystem->SelectedEntities();
            UnitCount = static_cast<int>(selected.size());
            // Three selected units give a count of 3 and a null entity, which tells "several"
            // apart from "none", where the count is 0.
            UnitEntity = UnitCount == 1 ? selected.front() : Engine::Entity::Null;
            break;
        }
        case UnitStatusMode::PreSelected: {
            const Engine::Entity hovered = system.m_preSelectionSystem->PreSelectedEntity();
            // The hovered entity may no longer exist, so it is checked before anything is read
            // from it.
            UnitCount = system.Entities().Exists(hovered) ? 1 : 0;
            UnitEntity = UnitCount == 1 ? hovered : Engine::Entity::Null;
            break;
        }
        default:
            throw Platform::Error(
                fmt::format("Unhandled unit status mode: {}", static_cast<int>(Mode)));
    }
}

void UnitStatusFrame::CopyIdentity(const UiStateSystem& system, Engine::Entity unit) {
    Unit = system.Entities().Get<UnitComponent>(unit);
    Info = system.m_sharedDataSystem->SharedData().UnitTypeData.GetUnitInfo(Unit.TypeId());
    // A type without an entry in the unit data gives a null Info and an empty name.
    Name = Info != nullptr ? Info->Name : std::string();
}

void UnitStatusFrame::CopyDetails(const UiStateSystem& system) {
    CopyFrom(system.Entities(), UnitEntity, UnitMana, UnitShield, UnitStats, UnitValue, Selectable,
             UnitState, UnitWeaponData, UnitMovement, UnitMover, UnitWaypoint, UnitBehaviors,
             UnitWeapons, UnitAbilities);
    // The list is rebuilt on each update; without the clear, tags would pile up.
    UnitTags.clear();
    for (const auto& tag : system.Entities().GetBuffer<UnitTagBufferElement>(UnitEntity)) {
        UnitTags.push_back(
            {system.m_tagSystem->GetTagName(tag.TagNameId), tag.Duration.AsFloat(), tag.Count});
    }
}

void UnitStatusFrame::DrawLane(const UiStateSystem& system) const {
    if (!DebugSwitches::Current().DrawWaypoints || DebugCanvas::Current == nullptr) {
        return;
    }
    const auto& progress = system.Entities().Get<WaypointsMoveComponent>(UnitEntity);
    // An id of 0 means that the unit follows no lane, so there is nothing to look up.
    if (progress.WaypointsId != 0) {
        const WaypointsData& lanes = system.m_sharedDataSystem->SharedData().WaypointsData;
        DebugCanvas::Current->DrawWaypoint(lanes.GetWaypoints(progress.WaypointsId),
                                           progress.Dispersal.AsFloat(), 1);
    }
}

}  // namespace QELM::Engine
