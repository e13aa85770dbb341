#pragma once

#include "engine/simulation/SystemBases.h"

namespace QELM::Engine::Presentation {

/// Where the entities that the timers' update creates and destroys come and go.
class ActorTimerBarrier final : public Platform::Ecs::EntityCommandBufferSystem {
public:
    using Label = PresentationGroup;

    ActorTimerBarrier() : EntityCommandBufferSystem({.After = {"ActorTimerSystem"}}) {}
};

}  // namespace QELM::Engine::Presentation
