/*
 * Assembles the world of a battle in a fixed order: simulation systems, presentation systems,
 * initialization with the shared data and scene, actor data, and lastly scheduling. Later steps
 * fetch systems that earlier ones created, so the steps cannot be swapped freely.
 */
#include "engine/bridge/Bootstrap.h"

#include "engine/presentation/ActorCleanupSystem.h"
#include "engine/presentation/ActorSystem.h"
#include "engine/presentation/debug/DebugDrawer.h"
#include "engine/presentation/models/ModelActorAnimationSystem.h"
#include "engine/presentation/timers/ActorTimerSystem.h"
#include "engine/simulation/WorldAssembly.h"

namespace QELM::Engine {
namespace {

void CreatePresentationSystems(World& world) {
    world.GetOrCreateSystem<Presentation::ActorSystem>();
    world.GetOrCreateSystem<Presentation::ActorCleanupSystem>();
    world.GetOrCreateSystem<Presentation::ActorTimerSystem>();
    world.GetOrCreateSystem<Presentation::ActorTimerBarrier>();
    world.GetOrCreateSystem<Presentation::ModelActorAnimationSystem>();
}

}  // namespace

std::unique_ptr<World> Bootstrap::CreateAndInitializeWorld(std::string worldName,
                                                           std::shared_ptr<SharedData> sharedData,
                                                           const BattleScene& scene) {
    // Held by a unique_ptr from the start, so an exception in a later step destroys the half-built
    // world.
    auto world = std::make_unique<World>(std::move(worldName));
    WorldAssembly::CreateSimulationSystems(*world);
    CreatePresentationSystems(*world);
    WorldAssembly::InitializeSystems(*world, std::move(sharedData), scene);
    // Both systems must exist by now, and InitializeSystems has already taken over the shared
    // data; the local pointer was moved from and must not be used again.
    world->GetExistingSystem<Presentation::ActorSystem>().LoadActorData(
        world->GetExistingSystem<SharedDataSystem>());
    WorldAssembly::ScheduleSystems(*world);

    // Records may ask for their search areas to be drawn, which players are not to see.
    if (Platform::IsDevelopmentBuild()) {
        Presentation::DebugDrawer::EnsureInScene();
    }
    return world;
}

}  // namespace QELM::Engine
