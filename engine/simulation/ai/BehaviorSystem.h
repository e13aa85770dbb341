#pragma once

#include <memory>

#include "engine/components/BehaviorComponents.h"
#include "engine/simulation/SystemBases.h"

namespace QELM::Engine {

namespace Ai {
struct AiContext;
}

/// The units' AI: one step a frame for each, chosen by its behaviour type. A step moves and turns
/// its unit, starts attacks and queues actions; it never deals damage itself.
class BehaviorSystem final : public ComponentSystemWithInitializer {
public:
    BehaviorSystem();
    ~BehaviorSystem() override;

    void InitializeCrossReferences() override;

    /// As of the last update; null without a ship, and the last one of several.
    Entity ShipEntity() const;

    /// Whether the rotations are at most `angle` degrees apart.
    static bool IsUnitInTargetTurning(const FQuaternion& current, const FQuaternion& target,
                                      FP angle);

private:
    void OnCreate() override;
    void OnUpdate() override;

    Entity FindShip() const;

    EntityQuery m_behaviorQuery;
    std::unique_ptr<Ai::AiContext> m_context;
};

}  // namespace QELM::Engine
