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
    ForEach([&](Entity unit, RotationComponent& rotation, const TurningComponent& turning,
                const UnitStatsComponent& stats) {
        if (!stats.CanTurn() || turning.TurningSpeed < FP::Epsilon) {
            return;
        }
        if (unit.Index >= std::ssize(m_settled)) {
            m_settled.resize(unit.Index + 1);
        }
        Settled& settled = m_settled[unit.Index];
        const FP step = deltaTime * turning.TurningSpeed;
        if (settled.Unit == unit && settled.Rotation == rotation.Value() &&
            settled.Target == turning.TargetRotation() && settled.Step == step) {
            return;
        }
        const FQuaternion before = rotation.Value();
        rotation.SetValue(FQuaternion::RotateTowards(before, turning.TargetRotation(), step));
        settled.Unit = before == rotation.Value() ? unit : Entity::Null;
        settled.Rotation = before;
        settled.Target = turning.TargetRotation();
        settled.Step = step;
    });
}

}  // namespace QELM::Engine
