#pragma once

#include <memory>
#include <string>

#include "engine/simulation/SharedDataSystem.h"

namespace QELM::Engine {

/// Builds the world of one battle.
class Bootstrap {
public:
    using SystemWithInitializer = Engine::SystemWithInitializer;
    using ComponentSystemWithInitializer = Engine::ComponentSystemWithInitializer;
    using JobComponentSystemWithInitializer = Engine::JobComponentSystemWithInitializer;
    using SimulationGroup = Engine::SimulationGroup;
    using LocalPlayerGroup = Engine::LocalPlayerGroup;
    using PresentationGroup = Engine::PresentationGroup;

    /// The world is ready for its first update, but not yet part of the frame loop. The level's
    /// navigation mesh must be active by now. If a system cannot be set up, its error comes out of
    /// here and no world does.
    static std::unique_ptr<World> CreateAndInitializeWorld(std::string worldName,
                                                           std::shared_ptr<SharedData> sharedData,
                                                           const BattleScene& scene);
};

}  // namespace QELM::Engine
