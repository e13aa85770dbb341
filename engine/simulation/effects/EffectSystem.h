#pragma once

#include <map>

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
    /// An effect whose periods start it anew multiplies, and would use up all memory. These bound
    /// it, far above what a battle needs: the copies of one effect that run at a time, and the
    /// periods that end in an update beyond each copy's first. Further periods wait.
    static constexpr int MaxRunningCopies = 20'000;
    static constexpr int MaxExtraPeriodsPerUpdate = 100'000;

    EffectSystem();

    /// Creates the entity, which first ticks in the next update. `state` says who and where; its
    /// periods are filled in here. Null when too many copies run, which is logged the first time.
    Entity StartPersistentEffect(const EffectPersistent& effect, PersistentEffectComponent state,
                                 const FVector& position, const FQuaternion& rotation);

    /// What a part of the effect is aimed at: without an offset its host, which may be a unit.
    static Target AimOf(const PersistentEffectComponent& state, const FVector& position,
                        const FQuaternion& rotation, const FVector& offset);

    EntityArchetype PersistentEffectArchetype;

private:
    struct Copies {
        int Running = 0;
        bool ExcessReported = false;
    };

    void OnCreate() override;
    void InitializeCrossReferences() override;
    void OnUpdate() override;

    bool HasRoomFor(const EffectPersistent& effect);
    void Follow(PersistentEffectComponent& state, PositionComponent& position,
                RotationComponent& rotation) const;
    void EndPeriods(Entity entity, PersistentEffectComponent& state, const FVector& position,
                    const FQuaternion& rotation);
    void RemovePersistentEffect(Entity entity, int effectId);

    EntityQuery m_entityQuery;
    ActionSystem* m_actionSystem = nullptr;
    std::map<int, Copies> m_copiesByEffectId;
    int m_extraPeriodsLeft = 0;
};

}  // namespace QELM::Engine
