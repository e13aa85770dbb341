#pragma once

#include <vector>

#include "engine/simulation/SystemBases.h"
#include "engine/simulation/input/SelectionStatus.h"
#include "qelm/engine/effect.pb.h"

namespace QELM::Engine {

class ActionSystem;
class SelectedSystem;
class SharedDataSystem;
class SpawnSystem;
class TargetingSystem;

/// What the local player can ask for, whether by mouse, touch or HUD. Every order goes on the
/// action queue, so none changes the battle or the selection before the next frame.
class PlayerOrders {
public:
    /// Keeps `status` in step with the targeting mode.
    PlayerOrders(World& world, SelectionStatus& status);

    bool CanBeSelected(Entity unit) const;
    bool IsTouchMoveable(Entity unit) const;
    std::vector<Entity> SelectedEntities() const;
    bool IsSelected(Entity unit) const;

    /// Selects the unit if it can be selected.
    void Select(Entity unit);
    /// Selects the unit without that test, and deselects all others.
    void SelectOnly(Entity unit);
    void Deselect(Entity unit);
    void DeselectAll(Entity except = Entity::Null);

    /// A troop is moved through its parent. True when that took the parent's rally ability, which
    /// moves all its troops.
    bool MoveToLocation(Entity unit, const FVector& position);
    bool MoveToUnit(Entity unit, Entity target, const FVector& position);

    /// Sends the selected units to `target`, or to `position` when there is no such unit.
    void MoveSelection(Entity target, const FVector& position);

    void UseAbility(int abilityId, Entity source, TargetingTargetType targetType,
                    Entity targetEntity, const FVector& targetLocation);

    /// Casts an ability that needs no target.
    void UseInstantAbility(int abilityId, Entity source);

    void EnterTargetingMode(Entity caster, int ability);
    void ExitTargetingMode();

    /// Without a valid target, says so on the HUD and goes on waiting for one.
    void UseAbilityAndExitTargetingMode();

    TargetingTargetType GetAbilityTargetType(int abilityId) const;
    static TargetingTargetType GetTargetTypeFromProto(Proto::EffectTargetType::Type type);

private:
    /// Null for a unit without a parent that still exists.
    Entity ParentOf(Entity unit) const;
    /// 0 for a unit without one.
    int RallyAbilityOf(Entity unit) const;
    void LogCastSpell(int abilityId, const FVector* location) const;

    EntityManager& m_entities;
    SelectionStatus& m_status;
    ActionSystem& m_actionSystem;
    ActorEventSink& m_actorSystem;
    SharedDataSystem& m_sharedDataSystem;
    SelectedSystem& m_selectedSystem;
    TargetingSystem& m_targetingSystem;
    SpawnSystem& m_spawnSystem;
};

}  // namespace QELM::Engine
