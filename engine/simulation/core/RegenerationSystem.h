#pragma once

#include "engine/simulation/SystemBases.h"

namespace QELM::Engine {

class InputSystem;

/// Refills health, mana and shields once their delays have run out. It knows nothing of death: a
/// corpse regenerates, and a negative rate never kills.
class RegenerationSystem final : public JobComponentSystemWithInitializer {
public:
    RegenerationSystem();

private:
    void InitializeCrossReferences() override;
    void OnUpdate() override;

    InputSystem* m_inputSystem = nullptr;
};

}  // namespace QELM::Engine
