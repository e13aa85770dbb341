/*
 * Builds a unit's components from the prototypes of its type, for a fresh spawn as well as for a
 * unit that has just changed type. InitializeUnit finds the type, lets a PrototypeReader copy the
 * prototypes, fills the weapon, selection and ability data, and then puts behaviours and upgrades
 * on top. The reInit flag travels down through these steps and decides which old values survive
 * and which events go out. Components must be filled first, because the grid reads the radius from
 * them and a later fill would overwrite changes made by behaviours and upgrades. InitializeTroop
 * stands apart and ties a troop to its parent.
 */
#include "engine/simulation/actions/UnitInitializer.h"

#include <algorithm>

#include "engine/components/AbilityComponents.h"
#include "engine/components/SelectionComponents.h"
#include "engine/components/WeaponComponent.h"
#include "engine/simulation/abilities/AbilitySystem.h"
#include "engine/simulation/actions/ActionContext.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "engine/simulation/actions/StatModifiers.h"
#include "engine/simulation/movement/MoveSystem.h"
#include "engine/simulation/spatial/GridPartitionSystem.h"

namespace QELM::Engine {
namespace {

/// Takes over from each of a type's prototypes what a unit starts with.
class PrototypeReader {
public:
    PrototypeReader(ActionContext& context, Entity unit, const UnitInfo& type, bool reInit)
        : m_context(context), m_unit(unit), m_type(type), m_reInit(reInit) {}

    // The parameter type of each method tells Read which prototype to look for, so a further
    // component needs one Init method and one line here.
    void ReadAll() const {
        Read(&PrototypeReader::InitUnitComponentData);
        Read(&PrototypeReader::InitUnitHealthData);
        Read(&PrototypeReader::InitUnitManaData);
        Read(&PrototypeReader::InitUnitShieldData);
        Read(&PrototypeReader::InitUnitMovementData);
        Read(&PrototypeReader::InitTurningComponentData);
        Read(&PrototypeReader::InitUnitStatsComponentData);
        Read(&PrototypeReader::InitBehaviorComponentData);
        Read(&PrototypeReader::InitBarracksTowerComponent);
        Read(&PrototypeReader::InitUnitValueComponent);
    }

private:
    /// A component that the type has no prototype of stays as it is.
    template <typename T>
    void Read(void (PrototypeReader::*init)(const T&) const) const {
        if (const T* prototype = m_type.FindComponent<T>()) {
            (this->*init)(*prototype);
        }
    }

    // The current health comes from the prototype along with the maximum. A morph that preserves
    // health scales it again once initialization is over.
    void InitUnitHealthData(const UnitHealthComponent& prototype) const {
        Get<UnitHealthComponent>() = prototype;
    }
    void InitUnitManaData(const UnitManaComponent& prototype) const {
        Get<UnitManaComponent>() = prototype;
    }
    void InitUnitShieldData(const UnitShieldComponent& prototype) const {
        Get<UnitShieldComponent>() = prototype;
    }
    // Only Info is replaced; the other fields, such as PlayerId, must survive a change of type.
    void InitUnitComponentData(const UnitComponent&) const {
        Get<UnitComponent>().Info = m_type.TypeInfo();
    }

    // The waypoints are emptied together with the movement, so a unit that morphs in mid-walk does
    // not go on along its old path. Without a movement prototype both stay as they were.
    void InitUnitMovementData(const MovementComponent& prototype) const {
        Get<MovementComponent>() = MoveSystem::InitializeMovementComponent(prototype);
        Get<WaypointsMoveComponent>() = {};
    }

    // The prototype gives only the speed. The rotation is the one that the unit has now, which
    // carries its pose over from the spawn or from before a morph.
    void InitTurningComponentData(const TurningComponent& prototype) const {
        Get<TurningComponent>() =
            TurningComponent(Get<RotationComponent>().Value(), prototype.TurningSpeed);
    }

    void InitUnitStatsComponentData(const UnitStatsComponent& prototype) const {
        auto& stats = Get<UnitStatsComponent>();
        stats = prototype;
        // The copy has just overwritten the state, so this must come after it.
        stats.EntityState = EntityState::Normal;
    }

    void InitBehaviorComponentData(const BehaviorComponent& prototype) const {
        auto& ai = Get<BehaviorComponent>();
        // The new value is complete before it is assigned, so the fields of ai read inside the
        // braces are still the old ones. Fields that are not listed, such as the search and reset
        // cooldowns, return to their defaults. The target and the formation partner are kept for a
        // new unit too, so they may be set before initialization.
        ai = {.BehaviorType = prototype.BehaviorType,
              .TargetEntity = ai.TargetEntity,
              .AttackPosition = ai.AttackPosition,
              .DefenseAreaCenter = m_reInit ? ai.DefenseAreaCenter : Position(),
              .DefenseRadius = prototype.DefenseRadius,
              .EngageRadius = prototype.EngageRadius,
              .ResetRadius = prototype.ResetRadius,
              .EngageStatus = ai.EngageStatus,
              .LastChildrenCount = ai.LastChildrenCount,
              .FormationPartner = ai.FormationPartner};
    }

    /// A new barracks rallies on the nearest road, whatever offset its record gives.
    void InitBarracksTowerComponent(const RallyPointComponent&) const {
        FVector& offset = Get<RallyPointComponent>().RallyPointLocalPosition;
        // The offset is relative to the building: at (10, 0, 4) with the nearest road point at
        // (13, 0, 4) it becomes (3, 0, 0), and InitializeTroop adds the position back. An offset
        // that is not zero is left alone, which keeps a rally point through a morph.
        if (offset == FVector::zero) {
            offset = m_context.Data().WaypointsData.FindClosestPointOnRoad(Position()) - Position();
        }
    }

    // Copying the whole component would also reset its other values, the bounty among them.
    void InitUnitValueComponent(const UnitValueComponent& prototype) const {
        Get<UnitValueComponent>().UnitGoldCost = prototype.UnitGoldCost;
    }

    template <typename T>
    T& Get() const {
        return m_context.Entities.Get<T>(m_unit);
    }

    FVector Position() const { return Get<PositionComponent>().Value; }

    ActionContext& m_context;
    Entity m_unit;
    const UnitInfo& m_type;
    bool m_reInit;
};

}  // namespace

void UnitInitializer::InitializeUnit(Entity unit, bool reInit) {
    EntityManager& entities = m_context.Entities;
    if (!entities.Has<UnitComponent>(unit)) {
        return;
    }
    // A copy, so the events below do not depend on what the steps in between write to the store.
    const UnitComponent identity = entities.Get<UnitComponent>(unit);
    const UnitInfo* type = m_context.TypeOf(unit);
    // Nothing has been written yet, so a unit of unknown type stays exactly as it was.
    if (type == nullptr) {
        Log::Error("Cannot initialize {}: no unit type has the id {}.", unit, identity.TypeId());
        return;
    }

    InitComponents(unit, *type, reInit);
    // The radius has only now been read from the prototype. A unit that changes type is not added
    // to the grid a second time.
    if (!reInit) {
        m_context.Grid.AddUnit(unit, entities.Get<PositionComponent>(unit).Value,
                               entities.Get<UnitStatsComponent>(unit).Radius);
        m_context.Actors.EnqueueUnitSpawnEvent(unit, identity);
    }
    // Behaviours come off before the morph event and go back on after it: first those that
    // RemoveAll hands back as persisting, then those of the type itself.
    const auto persisting = m_context.Passives.RemoveAll(unit);
    if (reInit) {
        m_context.Actors.EnqueueUnitMorphEvent(unit, identity);
    }
    for (const PassiveBehaviorBufferElement& behavior : persisting) {
        m_context.Passives.Restore(behavior, unit);
    }
    for (const DataReference& behavior : type->Reference.BehaviorList) {
        m_context.Passives.ApplyPassiveBehavior(behavior.Id, unit);
    }
    ApplyUpgrades(unit, *type);
    // The script hears of the spawn last, when behaviours and upgrades are already in place.
    if (!reInit) {
        m_context.Script->OnUnitSpawn(unit);
    }
}

void UnitInitializer::InitComponents(Entity unit, const UnitInfo& type, bool reInit) {
    // Written before the prototypes are read, so a type without a stats prototype gets default
    // stats in the state Normal instead of keeping those of its former type.
    m_context.Entities.Set(unit, UnitStatsComponent{.EntityState = EntityState::Normal});
    PrototypeReader(m_context, unit, type, reInit).ReadAll();
    InitWeaponData(unit, type);
    InitSelectableData(unit, type, reInit);
    InitAbilityData(unit, type);
}

void UnitInitializer::InitWeaponData(Entity unit, const UnitInfo& type) {
    if (type.Reference.WeaponList.empty()) {
        return;
    }
    // Component and slots are replaced together, so a swing begun with the old weapons does not
    // carry over to the new ones.
    m_context.Entities.Set(unit, WeaponComponent{});
    auto& slots = m_context.Entities.GetBuffer<WeaponBufferElement>(unit);
    slots.clear();
    for (const DataReference& reference : type.Reference.WeaponList) {
        // An id of 0 is an empty entry and takes up no slot: the ids 7, 0, 9 fill slots 0 and 1. A
        // slot index is therefore not an index into WeaponList.
        if (reference.Id != 0) {
            const WeaponInfo& weapon = m_context.Data().WeaponData.GetWeaponInfo(reference.Id);
            slots.emplace_back(weapon.Id, weapon.Stats.PreSwing, weapon.Stats.BackSwing,
                               !weapon.Disabled);
        }
    }
}

void UnitInitializer::InitSelectableData(Entity unit, const UnitInfo& type, bool reInit) {
    const DataReference& selectableType = type.Reference.SelectableTypeRef;
    // A type that names no selectable leaves the component untouched, and its units need not have
    // one.
    if (!selectableType.Name.empty()) {
        auto& selectable = m_context.Entities.Get<SelectableComponent>(unit);
        selectable = {.State = reInit ? selectable.State : SelectableState::Unselected,
                      .SelectableTypeId = selectableType.Id};
    }
}

void UnitInitializer::InitAbilityData(Entity unit, const UnitInfo& type) {
    const AbilityData& abilities = m_context.Data().AbilityData;
    // Unlike weapons, abilities are rebuilt even when the type lists none, so those of a former
    // type never outlast a morph.
    m_context.Entities.Set(unit, AbilityComponent{});
    auto& slots = m_context.Entities.GetBuffer<AbilityBufferElement>(unit);
    slots.clear();
    for (const DataReference& reference : type.Reference.AbilityList) {
        if (reference.Id != 0) {
            slots.push_back(AbilitySystem::NewSlot(abilities.GetAbility(reference.Id)));
        }
    }

    const int onStart = type.Reference.OnStartAbility.Id;
    if (onStart != 0) {
        // The ability needs a slot before it can start, but only one: with the slots 3 and 5,
        // starting 5 adds nothing, while starting 8 adds a third slot.
        if (std::ranges::find(slots, onStart, &AbilityBufferElement::Id) == slots.end()) {
            slots.push_back(AbilitySystem::NewSlot(abilities.GetAbility(onStart)));
        }
        m_context.Actions.EnqueueStartAbility(onStart, unit, unit, 0);
    }
}

void UnitInitializer::ApplyUpgrades(Entity unit, const UnitInfo& type) {
    // Upgrades are looked up by the name of the type, not by its id, and a null list means that
    // there are none.
    if (const UpgradeList* upgrades = m_context.Data().UpgradeData.GetUnitUpgrades(type.Name)) {
        const StatModifiers stats(m_context.Entities, m_context.Data(), unit, type);
        for (const UpgradeInfo* upgrade : *upgrades) {
            stats.ResetModifications(upgrade->Proto.unit().modifiers());
        }
    }
}

void UnitInitializer::InitializeTroop(Entity troop, Entity parent) {
    EntityManager& entities = m_context.Entities;
    if (!entities.Has<ChildrenComponent>(troop) || !entities.Has<RallyPointComponent>(parent)) {
        return;
    }
    // The link is written on both sides, here in the parent's buffer and below as the troop's
    // Parent. UnitLifeCycle follows Parent to find this entry again when the troop dies or is
    // removed.
    entities.GetBuffer<ChildrenEntityBufferElement>(parent).push_back({troop});
    const FVector rallyPoint = entities.Get<PositionComponent>(parent).Value +
                               entities.Get<RallyPointComponent>(parent).RallyPointLocalPosition;
    entities.Set(troop, ChildrenComponent(rallyPoint, parent, true, Entity::Null));
}

}  // namespace QELM::Engine
