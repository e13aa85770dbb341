#include "engine/presentation/models/ModelActorAnimationSystem.h"

#include <algorithm>

#include "engine/presentation/models/InstanceDriver.h"
#include "engine/presentation/models/TierredJob.h"
#include "engine/simulation/core/InputSystem.h"

namespace QELM::Engine::Presentation {

ModelActorAnimationSystem::ModelActorAnimationSystem()
    : JobComponentSystemWithInitializer(Schedule{.After = {"ActorTimerBarrier"}}) {}

void ModelActorAnimationSystem::OnCreate() {
    m_actorGroup = GetEntityQuery(ModelActorTypes());
}

void ModelActorAnimationSystem::InitializeCrossReferences() {
    Fetch(m_sharedDataSystem, m_inputSystem);
}

void ModelActorAnimationSystem::OnUpdate() {
    Entities().GetUniqueSharedComponents(m_tierList);
    std::ranges::sort(m_tierList);
    for (const ModelActorTierComponent& tier : m_tierList) {
        m_actorGroup.SetFilter(tier);
        PlaceActors(m_actorGroup);
        UpdateAnimationAndHostSites(m_actorGroup);
    }
}

void ModelActorAnimationSystem::PlaceActors(const EntityQuery& tier) const {
    const TierredJob job(Entities(), m_inputSystem->DeltaTime());
    tier.ForEach([&](ModelActorComponent& actor, ModelActorStateComponent& state,
                     SiteOperationBuffer& operations) { job.Execute(actor, state, operations); });
}

void ModelActorAnimationSystem::UpdateAnimationAndHostSites(const EntityQuery& tier) const {
    const ActorManagers managers(*m_sharedDataSystem);
    const float timeScale = m_inputSystem->TimeScale();
    tier.ForEach([&](const ActorComponent& actor, const ModelActorComponent& model,
                     const ModelActorStateComponent& placed,
                     ModelActorAnimationStateComponent& playback,
                     ModelActorAnimationCommandComponent& command,
                     ModelActorMiscCommandComponent& miscCommands,
                     Buffer<ModelActorHostSiteComponent>& sites) {
        InstanceDriver driver(managers, actor, model, placed, playback);
        driver.UpdateAnimation(command, timeScale);
        driver.ApplyMiscCommands(miscCommands);
        driver.UpdatePose();
        driver.UpdateHostSites(sites);
    });
}

}  // namespace QELM::Engine::Presentation
