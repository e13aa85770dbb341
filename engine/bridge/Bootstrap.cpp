#include "engine/bridge/Bootstrap.h"

#include "engine/simulation/WorldAssembly.h"

namespace QELM::Engine {

std::unique_ptr<World> Bootstrap::CreateAndInitializeWorld(std::string worldName,
                                                           std::shared_ptr<SharedData> sharedData,
                                                           const BattleScene& scene) {
    auto world = std::make_unique<World>(std::move(worldName));
    WorldAssembly::CreateSimulationSystems(*world);
    WorldAssembly::InitializeSystems(*world, std::move(sharedData), scene);
    WorldAssembly::ScheduleSystems(*world);
    return world;
}

}  // namespace QELM::Engine
