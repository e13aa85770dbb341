#pragma once

#include <memory>

#include "engine/simulation/SharedDataSystem.h"

namespace QELM::Engine {

/// The stages in which a battle's world is put together, in the order of their use. Systems of
/// higher layers are created after the first.
namespace WorldAssembly {

/// Creates the simulation's systems, in the order in which they run.
void CreateSimulationSystems(World& world);

/// Lets every system fetch its siblings, and then attaches the level.
void InitializeSystems(World& world, std::shared_ptr<SharedData> sharedData,
                       const BattleScene& scene);

/// Puts every system on the update list and sorts that. A development build logs an error unless
/// the systems' schedules give the order of their creation.
void ScheduleSystems(World& world);

}  // namespace WorldAssembly

}  // namespace QELM::Engine
