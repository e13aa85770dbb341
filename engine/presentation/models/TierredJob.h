#pragma once

#include "engine/components/PoseComponents.h"
#include "engine/presentation/models/HostSitePoses.h"
#include "platform/core/Prefetch.h"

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

    /// Asks for the hosts' poses and sites that the next Execute of the actor reads. Inlined by
    /// force: the compiler takes a function that only asks for memory to do nothing.
    [[gnu::always_inline]] void PrefetchHosts(const ModelActorComponent& actor) const {
        switch (actor.HostType) {
            case ModelActorHostType::Single:
                return PrefetchHost(actor.Host, actor.HostSiteOperations);
            case ModelActorHostType::Missile:
                PrefetchPose(actor.Host.EntityHost.Entity);
                return PrefetchHost(actor.TargetHost(), actor.TargetSiteOperations);
            case ModelActorHostType::Beam:
                PrefetchHost(actor.LaunchHost(), actor.LaunchSiteOperations);
                return PrefetchHost(actor.TargetHost(), actor.TargetSiteOperations);
        }
    }

private:
    /// The work on one actor.
    class InsideJob;

    [[gnu::always_inline]] void PrefetchPose(Entity entity) const {
        if (const auto* place = m_entities.TryGet<PositionComponent>(entity)) {
            Platform::PrefetchWhole(*place);
        }
        if (const auto* facing = m_entities.TryGet<RotationComponent>(entity)) {
            Platform::PrefetchWhole(*facing);
        }
    }

    [[gnu::always_inline]] void PrefetchHost(const ModelHost& host,
                                             const SiteOperations& operations) const {
        // A detached host is read only at the first update.
        if (operations.UpdateCount != 0 && operations.DetachedFromHost) {
            return;
        }
        if (host.Type == ModelHost::HostType::Entity) {
            PrefetchPose(host.EntityHost.Entity);
        } else if (host.Type == ModelHost::HostType::Actor) {
            m_sites.Prefetch(host.ActorHost.Actor, host.ActorHost.SiteIndex);
        }
    }

    const EntityManager& m_entities;
    FP m_step;
    const HostSitePoses& m_sites;
};

}  // namespace QELM::Engine::Presentation
