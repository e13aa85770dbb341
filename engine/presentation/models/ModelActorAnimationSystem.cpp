#include "engine/presentation/models/ModelActorAnimationSystem.h"

#include <algorithm>

#include "animation/models/GpuAnimationManager.h"
#include "engine/presentation/models/InstanceDriver.h"
#include "engine/presentation/models/TierredJob.h"
#include "engine/presentation/sound/SoundManager.h"
#include "engine/simulation/core/InputSystem.h"
#include "platform/core/Prefetch.h"

namespace QELM::Engine::Presentation {
namespace {

// Each actor's buffers and instance live in allocations of their own, scattered over the heap.
// Asking for those of an actor a few rows on lets them arrive while the rows before are worked.
constexpr size_t LookAhead = 4;

/// Both ends of the first element, which the walk of a list starts with.
template <typename Element>
void PrefetchFirst(const Buffer<Element>& buffer) {
    if (!buffer.empty()) {
        Platform::Prefetch(buffer.data());
        Platform::Prefetch(reinterpret_cast<const char*>(buffer.data()) + sizeof(Element) - 1);
    }
}

/// Every cache line of a model's animator, most of which an update reads.
[[gnu::always_inline]] inline void PrefetchModel(const QM_AnimationSystem::GpuAnimator* animator) {
    if (animator != nullptr) {
        Platform::PrefetchWhole(*animator);
    }
}

/// What the update of an actor reads of its instance. A sound that has been seen to end is not
/// asked about again.
[[gnu::always_inline]] inline void PrefetchInstance(
    const ActorManagers& managers, ActorResourceType kind,
    const ModelActorAnimationStateComponent& playback) {
    const int id = playback.AnimationInstanceId;
    if (playback.CreateState != AnimationCreateState::Created) {
        return;
    }
    if (kind == ActorResourceType::GpuAnimation) {
        if (managers.Models != nullptr) {
            PrefetchModel(managers.Models->GetAnimatorInstance(id));
        }
    } else if (kind == ActorResourceType::Sound) {
        if (playback.ClipFinished == 0 && managers.Sounds != nullptr) {
            managers.Sounds->PrefetchPlaying(id);
        }
    } else if (const auto* drawing = managers.Drawing(kind)) {
        Platform::Prefetch(drawing->FindAnimator(id));
    }
}

}  // namespace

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
        PlaceActors(tier);
        UpdateAnimationAndHostSites(tier);
    }
}

void ModelActorAnimationSystem::PlaceActors(const ModelActorTierComponent& tier) const {
    const HostSitePoses sites(Entities(), m_sharedDataSystem->GpuAnimationManager());
    const TierredJob job(Entities(), m_inputSystem->DeltaTime(), sites);
    for (const Chunk& chunk : m_actorGroup.Chunks()) {
        const auto tiers = chunk.Components<ModelActorTierComponent>();
        const auto actors = chunk.Components<ModelActorComponent>();
        const auto states = chunk.Components<ModelActorStateComponent>();
        const auto operations = chunk.Components<SiteOperationBuffer>();
        for (size_t row = 0; row < chunk.Count(); ++row) {
            if (const size_t ahead = row + LookAhead;
                ahead < chunk.Count() && tiers[ahead] == tier) {
                PrefetchFirst(operations[ahead]);
            }
            if (tiers[row] == tier) {
                job.Execute(actors[row], states[row], operations[row]);
            }
        }
    }
}

void ModelActorAnimationSystem::UpdateAnimationAndHostSites(
    const ModelActorTierComponent& tier) const {
    const ActorManagers managers(*m_sharedDataSystem);
    const float timeScale = m_inputSystem->TimeScale();
    for (const Chunk& chunk : m_actorGroup.Chunks()) {
        const auto tiers = chunk.Components<ModelActorTierComponent>();
        const auto actors = chunk.Components<ActorComponent>();
        const auto models = chunk.Components<ModelActorComponent>();
        const auto placed = chunk.Components<ModelActorStateComponent>();
        const auto playback = chunk.Components<ModelActorAnimationStateComponent>();
        const auto commands = chunk.Components<ModelActorAnimationCommandComponent>();
        const auto miscCommands = chunk.Components<ModelActorMiscCommandComponent>();
        const auto sites = chunk.Buffers<ModelActorHostSiteComponent>();
        for (size_t row = 0; row < chunk.Count(); ++row) {
            if (const size_t ahead = row + LookAhead;
                ahead < chunk.Count() && tiers[ahead] == tier) {
                PrefetchInstance(managers, actors[ahead].AnimationType, playback[ahead]);
            }
            if (tiers[row] != tier) {
                continue;
            }
            InstanceDriver driver(managers, actors[row], models[row], placed[row], playback[row]);
            driver.UpdateAnimation(commands[row], timeScale);
            driver.ApplyMiscCommands(miscCommands[row]);
            driver.UpdatePose();
            driver.UpdateHostSites(sites[row]);
        }
    }
}

}  // namespace QELM::Engine::Presentation
