#include "engine/simulation/movement/TurningSystem.h"

#include "engine/components/UnitStatsComponent.h"
#include "engine/simulation/core/InputSystem.h"

namespace QELM::Engine {

TurningSystem::TurningSystem() : JobComponentSystemWithInitializer({.After = {"BehaviorSystem"}}) {}

void TurningSystem::InitializeCrossReferences() {
    Fetch(m_inputSystem);
}

void TurningSystem::OnUpdate() {
    const FP deltaTime = m_inputSystem->DeltaTime();
    ForEach([&](RotationComponent& rotation, const TurningComponent& turning,
                const UnitStatsComponent& stats) {
        if (stats.CanTurn() && turning.TurningSpeed >= FP::Epsilon) {
            rotation.SetValue(FQuaternion::RotateTowards(rotation.Value(), turning.TargetRotation(),
                                                         deltaTime * turning.TurningSpeed));
        }
    });
}

}  // namespace QELM::Engine
