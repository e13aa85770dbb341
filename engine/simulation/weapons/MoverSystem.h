#pragma once

#include <utility>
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

    /// To be called whenever a unit is given a flight: only the units that this system was told of
    /// are flown, so that the many that never fly are not visited.
    void Launched(Entity unit);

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
    /// Where a unit in flight lies in the walk of the store.
    struct Flight {
        size_t Chunk = 0;
        size_t Row = 0;
    };

    /// The movers of one chunk of the walk, from the first to past the last.
    using Column = std::pair<const MoverComponent*, const MoverComponent*>;

    /// Those that were launched and have not landed yet, in no order.
    std::vector<Entity> m_fliers;
    /// This frame's, in the order of the walk.
    std::vector<Flight> m_flights;
    std::vector<Column> m_columns;
    /// In the order of the walk, the units to which this frame's moves gave a new location: only
    /// MoveAll gives one, and ApplyNewLocations takes all away.
    std::vector<Entity> m_moved;
};

}  // namespace QELM::Engine
