#pragma once

#include "engine/presentation/models/ModelActorComponents.h"
#include "engine/simulation/SystemBases.h"

namespace QELM::Engine {
class SharedDataSystem;
}

namespace QELM::Engine::Presentation {

/// Frees the entity and the manager's instance of each actor that was destroyed in this update.
class ActorCleanupSystem final : public ComponentSystemWithInitializer {
public:
    using Label = PresentationGroup;

    ActorCleanupSystem() : ComponentSystemWithInitializer({.After = {"ActorSystem"}}) {}

private:
    void OnCreate() override;
    void InitializeCrossReferences() override;
    void OnUpdate() override;

    void DestoryModelActor(Entity entity, const ActorComponent& actor,
                           const ModelActorAnimationStateComponent& state);

    SharedDataSystem* m_sharedDataSystem = nullptr;
    EntityQuery m_actorGroup;
};

}  // namespace QELM::Engine::Presentation
