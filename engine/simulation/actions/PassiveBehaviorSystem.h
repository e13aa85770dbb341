#pragma once

#include "engine/components/PassiveBehaviorComponents.h"
#include "engine/simulation/SystemBases.h"

namespace QELM::Engine {

class ActionSystem;
struct EffectCall;
struct UnitComponent;
struct UnitTagComponent;

/// Keeps the time of every passive behaviour and watches its validators. What falls due (periodic
/// effects, enabling, disabling, expiry, removal) is queued, and happens later in the same frame.
class PassiveBehaviorSystem final : public ComponentSystemWithInitializer {
public:
    PassiveBehaviorSystem();

private:
    using Element = PassiveBehaviorBufferElement;

    /// A walked unit's rows of the records that a call on itself reads, or null where its chunk
    /// lacks them.
    struct OwnRows {
        const UnitComponent* Owner = nullptr;
        UnitTagComponent* Tags = nullptr;
    };

    void OnCreate() override;
    void InitializeCrossReferences() override;
    void OnUpdate() override;

    /// The same as `EffectCall::OnSelf`, without finding the unit's records in the store.
    EffectCall OnSelf(Entity unit, const OwnRows& own);
    void UpdateBehavior(Entity unit, const OwnRows& own, bool alive, Element& element,
                        FP deltaTime);
    void AdvanceTime(Entity unit, Element& element, FP deltaTime);
    void QueueEffect(int effectId, Entity unit);
    void QueueRemoval(Entity unit, Element& element);

    EntityQuery m_entityQuery;
    ActionSystem* m_actionSystem = nullptr;
};

}  // namespace QELM::Engine
