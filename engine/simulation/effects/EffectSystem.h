#pragma once

#include "engine/components/PersistentEffectComponent.h"
#include "engine/components/PoseComponents.h"
#include "engine/simulation/SystemBases.h"

namespace QELM::Engine {

class ActionSystem;
struct EffectPersistent;

/// Runs the persistent effects, each an entity of its own. One queues an effect at the end of each
/// period, and its final effect with the last. One that follows a unit outlives it, and stays where
/// the unit was last seen.
class EffectSystem final : public ComponentSystemWithInitializer {
public:
    EffectSystem();

    /// Creates the entity, which first ticks in the next update. `state` says who and where; its
    /// periods are filled in here.
    Entity StartPersistentEffect(const EffectPersistent& effect, PersistentEffectComponent state,
                                 const FVector& position, const FQuaternion& rotation);

    /// What a part of the effect is aimed at: without an offset its host, which may be a unit.
    static Target AimOf(const PersistentEffectComponent& state, const FVector& position,
                        const FQuaternion& rotation, const FVector& offset);

    EntityArchetype PersistentEffectArchetype;

private:
    void OnCreate() override;
    void InitializeCrossReferences() override;
    void OnUpdate() override;

    void Follow(PersistentEffectComponent& state, PositionComponent& position,
                RotationComponent& rotation) const;
    void EndPeriods(Entity entity, PersistentEffectComponent& state, const FVector& position,
                    const FQuaternion& rotation);
    void RemovePersistentEffect(Entity entity, int effectId);

    EntityQuery m_entityQuery;
    ActionSystem* m_actionSystem = nullptr;
};

}  // namespace QELM::Engine
