/*
 * Carries out what the input handlers ask for: selecting, moving, casting and the targeting mode.
 * Orders to units are not executed here but queued at ActionSystem, while the targeting mode is
 * written straight to the shared SelectionStatus. A move for a unit with a parent goes to the
 * parent, as a rally ability if it has one. A targeted cast runs from EnterTargetingMode to
 * UseAbilityAndExitTargetingMode, which reads back the ability and target type stored at the
 * start.
 */
#include "engine/simulation/input/PlayerOrders.h"

#include <algorithm>

#include "engine/common/EventLogger.h"
#include "engine/components/BehaviorComponents.h"
#include "engine/components/Components.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "engine/simulation/hooks/ActorEventSink.h"
#include "engine/simulation/input/SelectedSystem.h"
#include "engine/simulation/input/TargetingSystem.h"
#include "engine/simulation/spawning/SpawnSystem.h"

namespace QELM::Engine {

namespace {

constexpr int LocalPlayer = PlayerInfo::DefaultPlayerId;

/// Building and upgrading are reported by the tower menu, not as spells.
bool IsSpell(std::string_view abilityName) {
    // The match is case-sensitive and finds the word anywhere in the name, so an instant ability
    // called "FireEnhance2" would not be logged as a spell.
    return abilityName.find("TowerMorph") == std::string_view::npos &&
           abilityName.find("Enhance") == std::string_view::npos;
}

}  // namespace

PlayerOrders::PlayerOrders(World& world, SelectionStatus& status)
    : m_entities(world.Entities()),
      m_status(status),
      m_actionSystem(world.GetExistingSystem<ActionSystem>()),
      m_actorSystem(ActorEventSink::Of(world)),
      m_sharedDataSystem(world.GetExistingSystem<SharedDataSystem>()),
      m_selectedSystem(world.GetExistingSystem<SelectedSystem>()),
      m_targetingSystem(world.GetExistingSystem<TargetingSystem>()),
      m_spawnSystem(world.GetExistingSystem<SpawnSystem>()) {}

bool PlayerOrders::CanBeSelected(Entity unit) const {
    const auto* identity = m_entities.TryGet<UnitComponent>(unit);
    // The stats are read only once the entity is known to have a UnitComponent and to be no
    // missile.
    return identity != nullptr && identity->UnitType() != UnitType::Missile &&
           m_entities.Get<UnitStatsComponent>(unit).CanBeSelected();
}

bool PlayerOrders::IsTouchMoveable(Entity unit) const {
    const auto* identity = m_entities.TryGet<UnitComponent>(unit);
    return identity != nullptr && identity->UnitType() == UnitType::Unit;
}

std::vector<Entity> PlayerOrders::SelectedEntities() const {
    return m_selectedSystem.SelectedEntities();
}

bool PlayerOrders::IsSelected(Entity unit) const {
    return std::ranges::count(SelectedEntities(), unit) > 0;
}

void PlayerOrders::Select(Entity unit) {
    if (CanBeSelected(unit)) {
        m_actionSystem.EnqueueSelectUnitAction(unit);
    }
}

void PlayerOrders::SelectOnly(Entity unit) {
    // Unlike Select, this does not ask CanBeSelected; the request is queued for whatever unit is
    // passed.
    m_actionSystem.EnqueueSelectUnitAction(unit);
    DeselectAll(unit);
}

void PlayerOrders::Deselect(Entity unit) {
    m_actionSystem.EnqueueDeselectUnitAction(unit);
}

void PlayerOrders::DeselectAll(Entity except) {
    // SelectedEntities hands back its own vector, so queuing deselections does not change the list
    // being walked.
    for (const Entity unit : SelectedEntities()) {
        if (unit != except) {
            Deselect(unit);
        }
    }
}

// Returns whether a rally ability was used, which tells MoveSelection to stop. A unit without a
// parent gets the order itself, with a marker at the position; otherwise the parent gets it, as a
// rally if it has such an ability and as a plain move if not.
bool PlayerOrders::MoveToLocation(Entity unit, const FVector& position) {
    const Entity parent = ParentOf(unit);
    if (parent.IsNull()) {
        m_actionSystem.EnqueueCommandMoveToLocationAction(unit, position);
        m_sharedDataSystem.UiManager().ShowCommandMove(ToVector(position));
        return false;
    }
    const int rally = RallyAbilityOf(parent);
    if (rally == 0) {
        m_actionSystem.EnqueueCommandMoveToLocationAction(parent, position);
        return false;
    }
    UseAbility(rally, parent, TargetingTargetType::Location, Entity::Null, position);
    return true;
}

bool PlayerOrders::MoveToUnit(Entity unit, Entity target, const FVector& position) {
    const Entity parent = ParentOf(unit);
    if (parent.IsNull()) {
        m_actionSystem.EnqueueCommandMoveToUnitAction(unit, target);
        m_sharedDataSystem.UiManager().ShowCommandMove(
            ToVector(m_entities.Get<PositionComponent>(target).Value));
        return false;
    }
    const int rally = RallyAbilityOf(parent);
    if (rally == 0) {
        m_actionSystem.EnqueueCommandMoveToUnitAction(parent, target);
        return false;
    }
    // A target of type `Unit` is rallied to as a unit; for other types the rally goes to
    // `position`, and `target` is not used.
    const bool rallyToUnit = m_entities.Get<UnitComponent>(target).UnitType() == UnitType::Unit;
    UseAbility(rally, parent,
               rallyToUnit ? TargetingTargetType::Unit : TargetingTargetType::Location, target,
               position);
    return true;
}

void PlayerOrders::MoveSelection(Entity target, const FVector& position) {
    for (const Entity unit : SelectedEntities()) {
        // A target that does not exist falls back to the position.
        const bool rallied = m_entities.Exists(target) ? MoveToUnit(unit, target, position)
                                                       : MoveToLocation(unit, position);
        // The first rally ends the loop, and the units after it get no order: three selected units
        // of one parent start its rally once, not three times.
        if (rallied) {
            break;
        }
    }
}

void PlayerOrders::UseAbility(int abilityId, Entity source, TargetingTargetType targetType,
                              Entity targetEntity, const FVector& targetLocation) {
    if (targetType == TargetingTargetType::Location) {
        LogCastSpell(abilityId, &targetLocation);
    }
    // For `UnitOrLocation` the choice rests on what TargetingSystem holds now, not on
    // `targetEntity`: with no valid unit there, the ability starts at the location.
    const bool onUnit =
        targetType == TargetingTargetType::Unit ||
        (targetType == TargetingTargetType::UnitOrLocation && m_targetingSystem.TargetUnitValid());
    if (onUnit) {
        m_actionSystem.EnqueueStartAbility(abilityId, source, targetEntity, LocalPlayer);
    } else {
        m_actionSystem.EnqueueStartAbility(abilityId, source, targetLocation, LocalPlayer);
    }
}

void PlayerOrders::UseInstantAbility(int abilityId, Entity source) {
    const AbilityInfo& ability = m_sharedDataSystem.SharedData().AbilityData.GetAbility(abilityId);
    if (IsSpell(ability.Name)) {
        LogCastSpell(abilityId, nullptr);
    }
    // An instant ability has its own source as the target. The selection is dropped afterwards
    // unless the ability keeps the menu.
    m_actionSystem.EnqueueStartAbility(abilityId, source, source, LocalPlayer);
    if (!ability.Proto.preserve_menu()) {
        DeselectAll();
    }
}

void PlayerOrders::EnterTargetingMode(Entity caster, int ability) {
    // Leaving first lets the off events name the old caster and ability, before the fields below
    // are overwritten.
    ExitTargetingMode();
    m_status.TargetingTargetType = GetAbilityTargetType(ability);
    m_status.Mode = SelectionMode::TargetSelection;
    m_status.TargetingSourceType = TargetingSourceType::Unit;
    m_status.TargetingAbility = ability;
    m_status.TargetingEntity = caster;
    m_actorSystem.EnqueueUnitAbilityTargetingOnEvent(caster, ability);
    m_actionSystem.EnqueueActivateAbilityEvent(caster, ability);
}

// Does nothing outside targeting mode, so callers need not check. Only the mode is reset; the
// caster and the ability stay in the status, and the two events read them from there.
void PlayerOrders::ExitTargetingMode() {
    if (!m_status.IsTargeting()) {
        return;
    }
    m_status.Mode = SelectionMode::PreSelection;
    m_actorSystem.EnqueueUnitAbilityTargetingOffEvent(m_status.TargetingEntity,
                                                      m_status.TargetingAbility);
    m_actionSystem.EnqueueDeactivateAbilityEvent(m_status.TargetingEntity,
                                                 m_status.TargetingAbility);
}

void PlayerOrders::UseAbilityAndExitTargetingMode() {
    // An invalid target leaves targeting mode on, so the player can try another.
    if (!m_targetingSystem.TargetValid()) {
        m_sharedDataSystem.UiManager().ShowNotification("Not valid target to use ability.");
        return;
    }
    // There is one caster when the ability is aimed on behalf of a unit; otherwise every selected
    // unit casts at the same target.
    const std::vector<Entity> casters = m_status.TargetingSourceType == TargetingSourceType::Unit
                                            ? std::vector{m_status.TargetingEntity}
                                            : SelectedEntities();
    for (const Entity caster : casters) {
        UseAbility(m_status.TargetingAbility, caster, m_status.TargetingTargetType,
                   m_targetingSystem.TargetEntity(), m_targetingSystem.TargetPosition());
    }
    ExitTargetingMode();
    DeselectAll();
    if (Build::OutputDebugLog()) {
        Log::Info("Exiting targeting mode because ability is used on a target");
    }
}

TargetingTargetType PlayerOrders::GetAbilityTargetType(int abilityId) const {
    const SharedData& data = m_sharedDataSystem.SharedData();
    const EffectBase& effect =
        data.EffectData.GetEffect(data.AbilityData.GetAbility(abilityId).EffectRef.Id);
    // Generic, because it is handed a different record for each kind of effect and needs only the
    // `target_type` field.
    const auto wantedBy = [](const auto& record) {
        return GetTargetTypeFromProto(record.target_type());
    };
    switch (effect.EffectType()) {
        case EffectType::Set: return wantedBy(effect.Proto.set());
        case EffectType::LaunchMissile: return wantedBy(effect.Proto.launch_missile());
        case EffectType::AreaSearch: return wantedBy(effect.Proto.area_search());
        case EffectType::Persistent: return wantedBy(effect.Proto.persistent());
        case EffectType::SwitchEffect: return wantedBy(effect.Proto.switch_effect());
        case EffectType::EnumerateUnitList: return wantedBy(effect.Proto.enumerate_unit_list());
        case EffectType::SetRallyPoint: return TargetingTargetType::UnitOrLocation;
        // Effects without a case above are aimed at a unit.
        default: return TargetingTargetType::Unit;
    }
}

TargetingTargetType PlayerOrders::GetTargetTypeFromProto(Proto::EffectTargetType::Type type) {
    switch (type) {
        case Proto::EffectTargetType::UNIT: return TargetingTargetType::Unit;
        case Proto::EffectTargetType::LOCATION: return TargetingTargetType::Location;
        default: return TargetingTargetType::UnitOrLocation;
    }
}

Entity PlayerOrders::ParentOf(Entity unit) const {
    // This is Get, not TryGet, so the unit is expected to have a ChildrenComponent. A null result
    // means that the unit takes orders itself.
    const auto& troop = m_entities.Get<ChildrenComponent>(unit);
    return troop.IsOrphan(m_entities) ? Entity::Null : troop.Parent;
}

int PlayerOrders::RallyAbilityOf(Entity unit) const {
    const SharedData& data = m_sharedDataSystem.SharedData();
    const UnitInfo* info =
        data.UnitTypeData.GetUnitInfo(m_entities.Get<UnitComponent>(unit).TypeId());
    if (info == nullptr) {
        return 0;
    }
    const auto& abilities = info->Reference.AbilityList;
    // The first rally ability in the list wins. The result is 0 if there is none, as it is for a
    // type without a UnitInfo.
    const auto rally = std::ranges::find_if(abilities, [&](const DataReference& ability) {
        return data.AbilityData.GetAbility(ability.Id).IsRallyAbility;
    });
    return rally != abilities.end() ? rally->Id : 0;
}

void PlayerOrders::LogCastSpell(int abilityId, const FVector* location) const {
    Platform::Json parameters{
        {"Wave", m_spawnSystem.GetCurrentWaveId()},
        {"Stage", m_sharedDataSystem.UiManager().CurrentLevel()},
        {"Spell", m_sharedDataSystem.SharedData().AbilityData.GetAbilityName(abilityId)}};
    // An instant spell passes null, and its record then has no location entry.
    if (location != nullptr) {
        parameters["Location"] = location->ToString();
    }
    EventLogger::LogEvent("Cast Spell", parameters);
}

}  // namespace QELM::Engine
