#pragma once

#include "engine/common/Types.h"
#include "qelm/engine/unit.pb.h"

namespace QELM::Engine {

/// Which AI runs a unit: the schema's behaviour types, with the same numbers.
enum class BehaviorType {
    DoNothing,
    GenericControllableUnit,
    TdHero,
    TdHeroPet,
    TdTower,
    TdTowerTroop,
    TdCreep,
    TdCreepAggressive,
    TdCreepNoEngage,
    TdJungleCreep,
    TdShip,
};

constexpr BehaviorType ToBehaviorType(Proto::BehaviorComponent::BehaviorType type) {
    return static_cast<BehaviorType>(type);
}

enum class BehaviorState {
    RandomAttack,
    WaypointMove,
    Turning,
    MoveToLocation,
    TryMoveToLocation,
    MoveToTarget,
    AttackTarget,
    MoveAttack,
    ResetPosition,
};

/// Two units that target each other are `Engaged`; one whose fight was broken off is `DisEngaged`.
enum class EngageStatus { None, Engaged, DisEngaged };

enum class UnitCommandType { None, MoveToLocation, AttackUnit, MoveAttack };

/// The state of a unit's AI. Cooldowns are seconds.
struct BehaviorComponent {
    Engine::BehaviorType BehaviorType = Engine::BehaviorType::DoNothing;
    Engine::BehaviorState BehaviorState = Engine::BehaviorState::RandomAttack;
    /// It may search for enemies while this is 0 or less.
    FP SearchCoolDown;
    /// Until an idle unit goes home; the largest value means never.
    FP ResetCoolDown;
    FP PolymorphChangeLocationCd;
    Entity TargetEntity;
    /// Where it was last sent.
    FVector TargetPosition;
    /// The spot beside an engaged enemy from which it fights.
    FVector AttackPosition;
    FVector DefenseAreaCenter;
    FP DefenseRadius;
    /// An enemy beyond this is attacked without being engaged.
    FP EngageRadius;
    /// Within this of the defence area's centre the unit is at home.
    FP ResetRadius;
    Engine::EngageStatus EngageStatus = Engine::EngageStatus::None;
    Bool Fear;
    Bool Polymorph;
    /// No unit may engage this one.
    Bool NoEngaged;
    Bool CreepDefenseAreaIsSet;
    /// A tower's number of troops when it last formed them up.
    int LastChildrenCount = 0;
    /// The weapon whose search found the current enemy; 0 when none did.
    int SearchWeaponId = 0;
    /// On a hero, the tower whose troops form up around it; on that tower, the hero.
    Entity FormationPartner;

    static BehaviorComponent FromProto(const Proto::BehaviorComponent& record) {
        return MergeFromProto({}, record);
    }

    static BehaviorComponent MergeFromProto(BehaviorComponent component,
                                            const Proto::BehaviorComponent& record) {
        component.BehaviorType = ToBehaviorType(record.behavior_type());
        return component;
    }
};

/// An order from the player or the script that the AI has not taken up yet.
struct UnitCommandComponent {
    UnitCommandType Type = UnitCommandType::None;
    Entity TargetEntity;
    FVector TargetLocation;
    Bool FromInput;
};

/// What a troop knows of the tower or hero that owns it.
struct ChildrenComponent {
    FVector RallyPoint;
    /// Its place in the formation, from the rally point: now, and without a hero.
    FVector LocalPositionOffset;
    FVector LocalPositionOffsetOrigin;
    Entity Parent;
    /// The unit that was named as the new rally point, if any.
    Entity RallyPointUnit;
    /// The troop has not been sent to the new rally point yet.
    Bool RallyPointChanged;

    ChildrenComponent() = default;
    ChildrenComponent(const FVector& rallyPoint, Entity parent, bool rallyPointChanged,
                      Entity rallyPointUnit)
        : RallyPoint(rallyPoint),
          Parent(parent),
          RallyPointUnit(rallyPointUnit),
          RallyPointChanged(rallyPointChanged) {}

    bool IsOrphan(const EntityManager& entities) const { return !entities.Exists(Parent); }
};

/// One troop of a parent unit.
struct ChildrenEntityBufferElement {
    Entity ChildUnit;
};

struct RallyPointComponent {
    /// From the owner's position.
    FVector RallyPointLocalPosition;

    static RallyPointComponent FromProto(const Proto::RallyPointComponent& record) {
        const auto& offset = record.offset();
        return {FVector(FP(offset.x()), FP(offset.y()), FP(offset.z()))};
    }
};

/// Added to a unit that is found dead.
struct DeadTimerComponent {
    /// Seconds until the corpse is removed.
    FP Timer;
};

}  // namespace QELM::Engine
