#pragma once

#include "engine/presentation/models/HostSitePoses.h"

namespace QELM::Engine::Presentation {

/// Works out where the actors of one tier are, from their hosts and their site operations. It
/// writes only each actor's own components.
class TierredJob {
public:
    /// `step` is the frame's seconds of game time.
    TierredJob(const EntityManager& entities, FP step, const HostSitePoses& sites)
        : m_entities(entities), m_step(step), m_sites(sites) {}

    void Execute(ModelActorComponent& actor, ModelActorStateComponent& state,
                 SiteOperationBuffer& buffer) const;

private:
    /// The work on one actor.
    class InsideJob;

    const EntityManager& m_entities;
    FP m_step;
    const HostSitePoses& m_sites;
};

}  // namespace QELM::Engine::Presentation
