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
// Where they are is read from the actor's own rows, which are asked for twice as far ahead, so
// that working out the addresses does not wait for memory.
constexpr size_t LookAhead = 4;
constexpr size_t FarAhead = 2 * LookAhead;

/// The first lines of an actor's placing, which say what it hangs on and how: those before the
/// ends of a missile or a beam.
constexpr size_t HostLines = 3;

/// The first operation, which the walk of a list starts with: its links, and the kind, frame and
/// offset of the operation, in the first 64 bytes, wherever in a line they start.
[[gnu::always_inline]] inline void PrefetchFirst(const SiteOperationBuffer& buffer) {
    if (!buffer.empty()) {
        const auto* first = reinterpret_cast<const char*>(buffer.data());
        Platform::Prefetch(first);
        Platform::Prefetch(first + Platform::CacheLine - 1);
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
    // One walk serves all tiers, and each tier visits only its own actors.
    const Platform::Ecs::ChunkList chunks = m_actorGroup.Chunks();
    SortByTier(chunks);
    for (const TierRows& tier : m_tiers) {
        PlaceActors(tier.Rows);
        UpdateAnimationAndHostSites(tier.Rows);
    }
}

void ModelActorAnimationSystem::SortByTier(const Platform::Ecs::ChunkList& chunks) {
    m_columns.clear();
    for (TierRows& tier : m_tiers) {
        tier.Rows.clear();
    }
    size_t last = 0;
    for (const Chunk& chunk : chunks) {
        const auto chunkIndex = static_cast<uint32_t>(m_columns.size());
        m_columns.push_back({.Kinds = chunk.Components<ActorComponent>(),
                             .Models = chunk.Components<ModelActorComponent>(),
                             .Placed = chunk.Components<ModelActorStateComponent>(),
                             .Operations = chunk.Components<SiteOperationBuffer>(),
                             .Playback = chunk.Components<ModelActorAnimationStateComponent>(),
                             .Commands = chunk.Components<ModelActorAnimationCommandComponent>(),
                             .MiscCommands = chunk.Components<ModelActorMiscCommandComponent>(),
                             .Sites = chunk.Buffers<ModelActorHostSiteComponent>()});
        const auto tiers = chunk.Components<ModelActorTierComponent>();
        for (size_t row = 0; row < chunk.Count(); ++row) {
            const int tier = tiers[row].Tier;
            // Neighbouring rows mostly share a tier.
            if (last >= m_tiers.size() || m_tiers[last].Tier != tier) {
                const auto place = std::ranges::lower_bound(m_tiers, tier, {}, &TierRows::Tier);
                last = static_cast<size_t>(place - m_tiers.begin());
                if (place == m_tiers.end() || place->Tier != tier) {
                    m_tiers.insert(place, TierRows{.Tier = tier});
                }
            }
            m_tiers[last].Rows.push_back({chunkIndex, static_cast<uint32_t>(row)});
        }
    }
}

void ModelActorAnimationSystem::PlaceActors(std::span<const ActorRow> rows) const {
    const HostSitePoses sites(Entities(), m_sharedDataSystem->GpuAnimationManager());
    const TierredJob job(Entities(), m_inputSystem->DeltaTime(), sites);
    for (size_t index = 0; index < rows.size(); ++index) {
        if (const size_t ahead = index + FarAhead; ahead < rows.size()) {
            const auto [chunk, row] = rows[ahead];
            const ActorColumns& columns = m_columns[chunk];
            Platform::Prefetch<HostLines>(&columns.Models[row]);
            Platform::Prefetch(&columns.Operations[row]);
            Platform::PrefetchWhole(columns.Placed[row].SiteOperationState);
        }
        if (const size_t ahead = index + LookAhead; ahead < rows.size()) {
            const auto [chunk, row] = rows[ahead];
            const ActorColumns& columns = m_columns[chunk];
            PrefetchFirst(columns.Operations[row]);
            job.PrefetchHosts(columns.Models[row]);
        }
        const auto [chunk, row] = rows[index];
        const ActorColumns& columns = m_columns[chunk];
        job.Execute(columns.Models[row], columns.Placed[row], columns.Operations[row]);
    }
}

void ModelActorAnimationSystem::UpdateAnimationAndHostSites(std::span<const ActorRow> rows) const {
    const ActorManagers managers(*m_sharedDataSystem);
    const float timeScale = m_inputSystem->TimeScale();
    for (size_t index = 0; index < rows.size(); ++index) {
        if (const size_t ahead = index + FarAhead; ahead < rows.size()) {
            const auto [chunk, row] = rows[ahead];
            const ActorColumns& columns = m_columns[chunk];
            Platform::Prefetch(&columns.Kinds[row].AnimationType);
            Platform::PrefetchWhole(columns.Playback[row]);
        }
        if (const size_t ahead = index + LookAhead; ahead < rows.size()) {
            const auto [chunk, row] = rows[ahead];
            const ActorColumns& columns = m_columns[chunk];
            PrefetchInstance(managers, columns.Kinds[row].AnimationType, columns.Playback[row]);
        }
        const auto [chunk, row] = rows[index];
        const ActorColumns& columns = m_columns[chunk];
        InstanceDriver driver(managers, columns.Kinds[row], columns.Models[row],
                              columns.Placed[row], columns.Playback[row]);
        driver.UpdateAnimation(columns.Commands[row], timeScale);
        driver.ApplyMiscCommands(columns.MiscCommands[row]);
        driver.UpdatePose();
        driver.UpdateHostSites(columns.Sites[row]);
    }
}

}  // namespace QELM::Engine::Presentation
