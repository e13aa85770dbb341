#pragma once

#include "engine/presentation/controllers/ModelActorController.h"

namespace QELM::Engine::Presentation {

/// The controller of a unit's body, which stands, walks and goes with its unit without any rule.
class UnitActorController final : public ModelActorController {
public:
    using ModelActorController::ModelActorController;

    bool OnEvent(ActorScope& scope, ActorNode& node, const ActorEvent& event) override;
};

}  // namespace QELM::Engine::Presentation
