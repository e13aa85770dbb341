#pragma once

#include "engine/components/PoseComponents.h"
#include "engine/simulation/SystemBases.h"

namespace QELM::Engine {

class InputSystem;

/// Turns each unit towards its target rotation, at its turning speed.
class TurningSystem final : public JobComponentSystemWithInitializer {
public:
    using TurningComponent = Engine::TurningComponent;

    TurningSystem();

private:
    void InitializeCrossReferences() override;
    void OnUpdate() override;

    InputSystem* m_inputSystem = nullptr;
};

}  // namespace QELM::Engine
