#pragma once

#include "engine/presentation/models/ModelActorComponents.h"
#include "engine/simulation/SystemBases.h"

namespace QELM::Engine {
class InputSystem;
class SharedDataSystem;
}  // namespace QELM::Engine

namespace QELM::Engine::Presentation {

/// The last system of a frame. Tier by tier it places the actors and hands them to their managers,
/// so that what hangs on an actor follows it in the same update.
class ModelActorAnimationSystem final : public JobComponentSystemWithInitializer {
public:
    using Label = PresentationGroup;

    ModelActorAnimationSystem();

private:
    void OnCreate() override;
    void InitializeCrossReferences() override;
    void OnUpdate() override;

    /// The arrays of one chunk of actors that the update reads.
    struct ActorColumns {
        std::span<ActorComponent> Kinds;
        std::span<ModelActorComponent> Models;
        std::span<ModelActorStateComponent> Placed;
        std::span<SiteOperationBuffer> Operations;
        std::span<ModelActorAnimationStateComponent> Playback;
        std::span<ModelActorAnimationCommandComponent> Commands;
        std::span<ModelActorMiscCommandComponent> MiscCommands;
        std::span<Buffer<ModelActorHostSiteComponent>> Sites;
    };

    /// An actor, as a row of one of the chunks in `m_columns`.
    struct ActorRow {
        uint32_t Chunk;
        uint32_t Row;
    };

    /// The actors of one tier, in the order of chunks and rows.
    struct TierRows {
        int Tier = 0;
        std::vector<ActorRow> Rows;
    };

    /// Sorts the walk's actors into `m_tiers`, whose lists are kept from frame to frame.
    void SortByTier(const Platform::Ecs::ChunkList& chunks);
    void PlaceActors(std::span<const ActorRow> rows) const;
    void UpdateAnimationAndHostSites(std::span<const ActorRow> rows) const;

    SharedDataSystem* m_sharedDataSystem = nullptr;
    InputSystem* m_inputSystem = nullptr;
    EntityQuery m_actorGroup;
    std::vector<ActorColumns> m_columns;
    /// In rising order of tier. A tier that no actor has any more is left with an empty list.
    std::vector<TierRows> m_tiers;
};

}  // namespace QELM::Engine::Presentation
