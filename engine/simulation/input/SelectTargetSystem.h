#pragma once

#include <cstdint>
#include <vector>

#include "engine/components/ActorComponents.h"
#include "engine/components/SelectionComponents.h"
#include "engine/simulation/SystemBases.h"

namespace QELM::Engine {

class LocalInputSystem;
class SharedDataSystem;
struct ActorBound;
struct ActorInfo;
struct SelectionStatus;

/// The hit test: what the pointer's ray meets, among the ground and the actors' bounding spheres.
/// It also keeps each unit's UnitSelectionComponent. A unit without actors cannot be hit.
class SelectTargetSystem final : public JobComponentSystemWithInitializer {
public:
    using Label = LocalPlayerGroup;
    using UnitSelectionComponent = Engine::UnitSelectionComponent;

    struct HitResult {
        Engine::Entity Entity;
        /// Along the ray.
        FP Distance;
    };

    struct HitActorResult {
        int ActorId = 0;
    };

    SelectTargetSystem();

    /// The point on the ground keeps its last value while the ray misses.
    bool TargetPositionValid() const { return m_targetPositionValid; }
    const FVector& TargetPosition() const { return m_targetPosition; }

    /// The best of the units hit, or null.
    Entity TargetEntity() const { return m_targetEntity; }

    /// Every actor that is hit, by name.
    const std::vector<const ActorInfo*>& HitActors() const { return m_hitActors; }

private:
    /// The parts of a model's bound that take much work: its offset turned by the actor's
    /// rotation, and its radius, turned into fixed point. They are kept by the actor's place in
    /// the walk, which is read in order, and used again while the rotation, the offset, the scale
    /// and the radii stay as they were, whichever actor is at that place.
    struct TurnedOffset {
        FQuaternion Rotation;
        Vector3 Offset;
        float BoundRadius = 0;
        FP Scale;
        FP BonusRadius;
        FVector Value;
        FP Radius;
        bool Known = false;
    };

    /// What this update's walk over the actors learnt of one of them, kept by the actor's index so
    /// that the units find their actors' bounds without computing them again.
    struct MeasuredActor {
        Engine::Entity Actor;
        uint32_t Update = 0;
        bool Selectable = false;
        Vector3 Center;
        float Radius = 0;
    };

    void OnCreate() override;
    void InitializeCrossReferences() override;
    void OnUpdate() override;

    void DrawBounds() const;
    void HitActorBounds(const SelectionStatus& status);
    void HitActor(const SelectionStatus& status, Entity entity, const ActorComponent& actor,
                  const ModelActorComponent& model, const ModelActorStateComponent& state,
                  TurnedOffset& turned);
    /// GetBound, with the offset turned and the radius worked out anew only when they changed.
    static ActorBound BoundOf(const ActorComponent& actor, const ModelActorComponent& model,
                              const ModelActorStateComponent& state, TurnedOffset& turned);
    void Measure(Entity actor, const ActorBound& bound, bool selectable);
    /// Null for an actor that the last walk did not meet.
    const MeasuredActor* FindMeasured(Entity actor) const;
    void UpdateUnitSelections();
    /// Drops the actors that are gone from the list.
    UnitSelectionComponent SelectionOf(const PositionComponent& position,
                                       Buffer<UnitActorBufferElement>& actors);
    void HitGround(const SelectionStatus& status);
    Entity BestHitUnit() const;
    void ListHitActors();

    bool m_targetPositionValid = false;
    FVector m_targetPosition;
    Entity m_targetEntity;
    std::vector<const ActorInfo*> m_hitActors;
    std::vector<HitResult> m_hitResults;
    std::vector<HitActorResult> m_hitActorResults;
    std::vector<MeasuredActor> m_measuredActors;
    std::vector<TurnedOffset> m_turnedOffsets;
    uint32_t m_updateCount = 0;
    EntityQuery m_actorGroup;
    EntityQuery m_unitGroup;
    SharedDataSystem* m_sharedDataSystem = nullptr;
    LocalInputSystem* m_localInputSystem = nullptr;
};

}  // namespace QELM::Engine
