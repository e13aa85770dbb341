/*
 * Builds a battle's world in stages that share only the world's list of systems. Each stage relies
 * on the one before: a system can be fetched only once it exists, and scheduling adds just the
 * systems that are there when it runs. The order of creation doubles as the expected order of
 * updates, while the sort works from the systems' own schedules, so a new system needs both its
 * place in the lists below and a schedule that agrees with it.
 */
#include "engine/simulation/WorldAssembly.h"

#include <algorithm>

#include "engine/simulation/abilities/AbilitySystem.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "engine/simulation/actions/PassiveBehaviorSystem.h"
#include "engine/simulation/ai/BehaviorSystem.h"
#include "engine/simulation/core/InputSystem.h"
#include "engine/simulation/core/RegenerationSystem.h"
#include "engine/simulation/core/TagSystem.h"
#include "engine/simulation/core/TimerSystem.h"
#include "engine/simulation/core/TowerBuildLimitSystem.h"
#include "engine/simulation/effects/EffectSystem.h"
#include "engine/simulation/effects/HitSystem.h"
#include "engine/simulation/input/LocalInputSystem.h"
#include "engine/simulation/input/PreSelectionSystem.h"
#include "engine/simulation/input/SelectTargetSystem.h"
#include "engine/simulation/input/SelectedSystem.h"
#include "engine/simulation/input/TargetingSystem.h"
#include "engine/simulation/movement/MoveSystem.h"
#include "engine/simulation/movement/PathfindingSystem.h"
#include "engine/simulation/movement/TurningSystem.h"
#include "engine/simulation/outcome/EndGameSystem.h"
#include "engine/simulation/spatial/GridPartitionSystem.h"
#include "engine/simulation/spawning/SpawnSystem.h"
#include "engine/simulation/ui/UiStateSystem.h"
#include "engine/simulation/weapons/MoverSystem.h"
#include "engine/simulation/weapons/WeaponSystem.h"

namespace QELM::Engine {

namespace {

// The comma fold runs from left to right, so the systems are created in the order in which they
// are listed.
template <typename... Systems>
void Create(World& world) {
    (world.GetOrCreateSystem<Systems>(), ...);
}

// Compares the two lists place by place. With A, B, C created and A, C, B sorted, it reports that
// B was expected at 1 but C was found.
void CheckUpdateOrder(World& world) {
    const auto& created = world.Systems();
    const auto& sorted = world.SimulationGroup().Systems();
    if (created.size() != sorted.size()) {
        Log::Error("Some ECS systems are missing from the update list.");
    }
    // The lists may differ in length here, so only the places that both have are compared.
    for (size_t i = 0; i < std::min(created.size(), sorted.size()); ++i) {
        if (created[i].get() != sorted[i]) {
            Log::Error("ECS systems are out of order: expected {} at {}, but got {}",
                       created[i]->FullName(), i, sorted[i]->FullName());
            // One system out of place shifts those after it, so only the first mismatch is logged.
            return;
        }
    }
}

}  // namespace

void WorldAssembly::CreateSimulationSystems(World& world) {
    // What begins in this frame, ending with the queue that carries it out.
    Create<SharedDataSystem, InputSystem, SpawnSystem, WeaponSystem, AbilitySystem, EffectSystem,
           HitSystem, PassiveBehaviorSystem, TimerSystem, ActionSystem>(world);
    // Units decide and move.
    Create<BehaviorSystem, RegenerationSystem, TurningSystem, PathfindingSystem, MoveSystem,
           MoverSystem>(world);
    // Taking stock.
    Create<GridPartitionSystem, TagSystem, TowerBuildLimitSystem, EndGameSystem>(world);
    // The local player.
    Create<SelectedSystem, SelectTargetSystem, TargetingSystem, PreSelectionSystem,
           LocalInputSystem, UiStateSystem>(world);
}

void WorldAssembly::InitializeSystems(World& world, std::shared_ptr<SharedData> sharedData,
                                      const BattleScene& scene) {
    for (const auto& system : world.Systems()) {
        // Systems without the second step are passed over, among them SharedDataSystem, whose own
        // initialization takes arguments.
        if (auto* withInitializer = dynamic_cast<SystemWithInitializer*>(system.get())) {
            withInitializer->Initialize();
        }
    }
    world.GetExistingSystem<SharedDataSystem>().Initialize(std::move(sharedData), scene);
}

void WorldAssembly::ScheduleSystems(World& world) {
    for (const auto& system : world.Systems()) {
        world.SimulationGroup().AddSystemToUpdateList(*system);
    }
    world.SimulationGroup().SortSystemUpdateList();
    if (Platform::IsDevelopmentBuild()) {
        CheckUpdateOrder(world);
    }
}

}  // namespace QELM::Engine
