#pragma once

#include "engine/components/PassiveBehaviorComponents.h"
#include "engine/simulation/SystemBases.h"

namespace QELM::Engine {

class ActionSystem;

/// Keeps the time of every passive behaviour and watches its validators. What falls due (periodic
/// effects, enabling, disabling, expiry, removal) is queued, and happens later in the same frame.
class PassiveBehaviorSystem final : public ComponentSystemWithInitializer {
public:
    PassiveBehaviorSystem();

private:
    using Element = PassiveBehaviorBufferElement;

    void OnCreate() override;
    void InitializeCrossReferences() override;
    void OnUpdate() override;

    void UpdateBehavior(Entity unit, bool alive, Element& element, FP deltaTime);
    void AdvanceTime(Entity unit, Element& element, FP deltaTime);
    void QueueEffect(int effectId, Entity unit);
    void QueueRemoval(Entity unit, Element& element);

    EntityQuery m_entityQuery;
    ActionSystem* m_actionSystem = nullptr;
};

}  // namespace QELM::Engine
