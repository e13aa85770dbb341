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

    // These pick out the rows of the tier themselves: a filter on the query would call a function
    // for each row.
    void PlaceActors(const ModelActorTierComponent& tier) const;
    void UpdateAnimationAndHostSites(const ModelActorTierComponent& tier) const;

    SharedDataSystem* m_sharedDataSystem = nullptr;
    InputSystem* m_inputSystem = nullptr;
    EntityQuery m_actorGroup;
    std::vector<ModelActorTierComponent> m_tierList;
};

}  // namespace QELM::Engine::Presentation
