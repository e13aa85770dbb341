#pragma once

#include "animation/models/GpuAnimator.h"
#include "engine/presentation/models/ModelActorComponents.h"
#include "platform/core/Prefetch.h"

namespace QM_AnimationSystem {
class GpuAnimationManager;
}

namespace QELM::Engine::Presentation {

/// Where the host sites of actors are. A site moves only when its actor is placed and posed, and
/// all that read it are placed later in the same update, so a site is worked out when it is read:
/// most are never read. The sites that are kept say where they were at their actor's last update.
class HostSitePoses {
public:
    HostSitePoses(const EntityManager& entities,
                  const QM_AnimationSystem::GpuAnimationManager* models)
        : m_entities(entities), m_models(models) {}

    /// False when the actor has no sites.
    bool Read(Entity actor, int index, FVector& position, FQuaternion& rotation) const;

    /// Asks for what a Read of the site reads first: the site and where its actor was placed.
    [[gnu::always_inline]] void Prefetch(Entity actor, int index) const {
        const auto* sites = m_entities.TryGet<Buffer<ModelActorHostSiteComponent>>(actor);
        if (sites == nullptr || static_cast<size_t>(index) >= sites->size()) {
            return;
        }
        Platform::PrefetchWhole((*sites)[static_cast<size_t>(index)]);
        if (const auto* placed = m_entities.TryGet<ModelActorStateComponent>(actor)) {
            Platform::PrefetchWhole(placed->Position);
            Platform::PrefetchWhole(placed->Rotation);
        }
        if (const auto* kind = m_entities.TryGet<ActorComponent>(actor)) {
            Platform::Prefetch(&kind->AnimationType);
        }
    }

    /// Has the actor's sites worked out at each of its updates from now on, starting from where
    /// they were at its last one. For an actor whose tier is raised, so that actors already hung
    /// on it may come before it in a frame: a missile or a beam, as only their updates look for
    /// kept sites. Called between updates.
    void Keep(Entity actor) const;

    /// Where a site of an actor is now. `model` is the actor's instance when it shows a model, null
    /// when it has none; a site on a model without an instance is at the origin. An attachment of
    /// any other kind of actor leaves the outputs as they are.
    static void WorkOut(const HostSite& site, const ModelActorStateComponent& placed, bool isModel,
                        const QM_AnimationSystem::GpuAnimator* model, bool logMissing,
                        FVector& position, FQuaternion& rotation);

private:
    const EntityManager& m_entities;
    const QM_AnimationSystem::GpuAnimationManager* m_models;
};

}  // namespace QELM::Engine::Presentation
