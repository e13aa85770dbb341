#pragma once

#include <vector>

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
    /// A unit that a turn left as it was: while its rotation, its target and its step stay so,
    /// turning it again would change nothing.
    struct Settled {
        Entity Unit;
        FQuaternion Rotation;
        FQuaternion Target;
        FP Step;
    };

    void InitializeCrossReferences() override;
    void OnUpdate() override;

    InputSystem* m_inputSystem = nullptr;
    EntityQuery m_turnerQuery;
    /// In the order of the walk, so that it is read in step with the rows; a unit that the store
    /// moved to another row finds a record not its own and turns once more. Most units face their
    /// targets already, and a turn costs an arc cosine.
    std::vector<Settled> m_settled;
};

}  // namespace QELM::Engine
