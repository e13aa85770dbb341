#pragma once

#include "engine/components/ActorTypes.h"
#include "engine/components/EffectContext.h"
#include "engine/components/SiteOperations.h"

namespace QELM::Engine {

// The components of actor entities that the simulation reads, to find what is under the pointer.
// Only the presentation writes them.

enum class ActorRemoveState { None, Remove };

struct ActorComponent {
    /// Id in the actor catalog.
    int ActorId = 0;
    ActorResourceType AnimationType = ActorResourceType::None;
    /// The resource's id in its manager.
    int AnimationId = 0;
    ActorRemoveState RemoveState = ActorRemoveState::None;
    /// The entity that the actor presents.
    Entity SourceEntity;
    Bool Selectable;
    /// The bounding sphere, in model space.
    Platform::Vector3 BoundOffset;
    float BoundRadius = 0;
};

/// One selectable actor of a unit.
struct UnitActorBufferElement {
    Entity Actor;
};

struct ModelHost;

/// A site on an actor; none when the entity is null.
struct ActorHost {
    Entity Actor;
    int SiteIndex = 0;

    ModelHost ToModelHost(const Target& backup) const;
};

struct EntityHost {
    Engine::Entity Entity;
};

struct PositionHost {
    FVector Position;
};

/// What an actor hangs on. Only the member that `Type` names is set.
struct ModelHost {
    enum class HostType { Actor, Entity, Position };

    HostType Type = HostType::Actor;
    Engine::ActorHost ActorHost;
    Engine::EntityHost EntityHost;
    Engine::PositionHost PositionHost;

    static ModelHost FromActor(Entity actor, int siteIndex) {
        return {.Type = HostType::Actor, .ActorHost = {actor, siteIndex}};
    }

    static ModelHost FromTarget(const Target& target) {
        return target.Type == TargetType::Unit
                   ? ModelHost{.Type = HostType::Entity, .EntityHost = {target.Entity}}
                   : ModelHost{.Type = HostType::Position, .PositionHost = {target.Location}};
    }
};

inline ModelHost ActorHost::ToModelHost(const Target& backup) const {
    return Actor.IsNull() ? ModelHost::FromTarget(backup) : ModelHost::FromActor(Actor, SiteIndex);
}

enum class ModelActorHostType { Single, Missile, Beam };

/// How an actor is placed. The launch and target members are for missiles and beams: each end is a
/// site on an actor or, failing that, a target.
struct ModelActorComponent {
    ModelActorHostType HostType = ModelActorHostType::Single;
    /// Draw the model unrotated.
    Bool ResetRotation;
    FP ModelScale;
    /// Makes the model easier to hit with the pointer.
    FP SelectionBonusRadius;
    ModelHost Host;
    SiteOperations HostSiteOperations;
    Engine::Target Launch;
    ActorHost LaunchActor;
    SiteOperations LaunchSiteOperations;
    Engine::Target Target;
    ActorHost TargetActor;
    SiteOperations TargetSiteOperations;

    ModelHost LaunchHost() const { return LaunchActor.ToModelHost(Launch); }
    ModelHost TargetHost() const { return TargetActor.ToModelHost(Target); }
};

enum class ModelActorBaseState { Stand, Walk };

/// Where an actor has been placed, in world space.
struct ModelActorStateComponent {
    ModelActorBaseState BaseState = ModelActorBaseState::Stand;
    /// The walk clip's speed, less 1.
    FP WalkAnimationSpeedOffset;
    FVector Position;
    FQuaternion Rotation;
    Engine::SiteOperationState SiteOperationState;
    /// 0 until a missile's first update has recorded its two ends.
    int Stage = 0;
    FVector LaunchActorPosition;
    FVector LaunchEntityPosition;
    FQuaternion LaunchRotation;
    FVector TargetActorPosition;
    FVector TargetEntityPosition;
    FQuaternion TargetRotation;
};

}  // namespace QELM::Engine
