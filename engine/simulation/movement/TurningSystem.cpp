#include "engine/simulation/movement/TurningSystem.h"

#include "engine/components/UnitStatsComponent.h"
#include "engine/simulation/core/InputSystem.h"
#include "platform/core/Prefetch.h"

namespace QELM::Engine {

namespace {

/// How many units ahead the turn fetches records.
constexpr size_t SettledAhead = 16;

}  // namespace

TurningSystem::TurningSystem() : JobComponentSystemWithInitializer({.After = {"BehaviorSystem"}}) {}

void TurningSystem::InitializeCrossReferences() {
    Fetch(m_inputSystem);
    m_turnerQuery = GetEntityQuery<RotationComponent, TurningComponent, UnitStatsComponent>();
}

void TurningSystem::OnUpdate() {
    const FP deltaTime = m_inputSystem->DeltaTime();
    const auto turn = [&](Entity unit, RotationComponent& rotation, const TurningComponent& turning,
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
    };
    for (const Platform::Ecs::Chunk& chunk : m_turnerQuery.Chunks()) {
        const auto units = chunk.Entities();
        const auto rotations = chunk.Components<RotationComponent>();
        const auto turnings = chunk.Components<TurningComponent>();
        const auto stats = chunk.Components<UnitStatsComponent>();
        for (size_t row = 0; row < units.size(); ++row) {
            // The records go by entity index, not in the order of the walk: that of a unit
            // further on is asked for now.
            if (row + SettledAhead < units.size()) {
                const auto index = static_cast<size_t>(units[row + SettledAhead].Index);
                if (index < m_settled.size()) {
                    Platform::Prefetch<2>(&m_settled[index]);
                }
            }
            turn(units[row], rotations[row], turnings[row], stats[row]);
        }
    }
}

}  // namespace QELM::Engine
