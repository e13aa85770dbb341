#pragma once

#include <vector>

#include "engine/components/MoverComponent.h"
#include "engine/components/PoseComponents.h"
#include "engine/simulation/SystemBases.h"

namespace QELM::Engine {

class ActionSystem;
class InputSystem;

/// Flies missiles and thrown units. What an arrival sets off runs in the next frame: the impact
/// effect first, then the missile's death and removal.
class MoverSystem final : public JobComponentSystemWithInitializer {
public:
    MoverSystem();

    void InitializeCrossReferences() override;

    /// Lets a unit that has landed walk, turn and fire again.
    void Unfreeze(Entity entity);

private:
    enum class PendingEffectType { Impact, Kill };

    struct PendingEffect {
        PendingEffectType Type = PendingEffectType::Impact;
        int ImpactEffect = 0;
        EffectCaster Caster;
        /// The unit that flew.
        Entity Source;
        Engine::Target Target;
        bool UnitOrLocation = false;
        FVector TargetLocation;
    };

    void OnUpdate() override;

    void MoveAll(FP deltaTime);
    void Arrive(Entity unit, MoverComponent& mover);
    void ApplyNewLocations();
    void ApplyImpact(const PendingEffect& impact);

    ActionSystem* m_actionSystem = nullptr;
    InputSystem* m_inputSystem = nullptr;
    EntityQuery m_moverQuery;
    std::vector<PendingEffect> m_pendingEffects;
    /// In the order of the walk, the units to which this frame's moves gave a new location: only
    /// MoveAll gives one, and ApplyNewLocations takes all away.
    std::vector<Entity> m_moved;
};

}  // namespace QELM::Engine
