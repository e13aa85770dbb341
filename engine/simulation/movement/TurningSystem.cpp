/*
 * Turns units towards their target rotations by at most a step of frame time times turning speed,
 * and spares the costly rotation where its result is known. Two memories serve this: a record per
 * row, kept between frames, names a unit that the last turn left unchanged, and `last` holds the
 * newest computed turn of the current update. Each row tries its own record first, then `last`,
 * and only then computes.
 */
#include "engine/simulation/movement/TurningSystem.h"

#include "engine/common/WalkOrder.h"
#include "engine/components/UnitStatsComponent.h"
#include "engine/simulation/core/InputSystem.h"

namespace QELM::Engine {

TurningSystem::TurningSystem() : JobComponentSystemWithInitializer({.After = {"BehaviorSystem"}}) {}

void TurningSystem::InitializeCrossReferences() {
    Fetch(m_inputSystem);
    m_turnerQuery = GetEntityQuery<RotationComponent, TurningComponent, UnitStatsComponent>();
}

void TurningSystem::OnUpdate() {
    const FP deltaTime = m_inputSystem->DeltaTime();
    // Units of a crowd on one spot mostly turn alike, one after another in the walk. The turn
    // depends on nothing else, and the rotation is copied as it was stored, normalised already.
    struct {
        FQuaternion Before;
        FQuaternion Target;
        FP Step;
        RotationComponent After;
        bool Known = false;
    } last;
    const auto turn = [&](Entity unit, RotationComponent& rotation, const TurningComponent& turning,
                          const UnitStatsComponent& stats, Settled& settled) {
        if (!stats.CanTurn() || turning.TurningSpeed < FP::Epsilon) {
            return;
        }
        // The step is part of both comparisons below, so a frame of another length makes the unit
        // turn anew.
        const FP step = deltaTime * turning.TurningSpeed;
        if (settled.Unit == unit && settled.Rotation == rotation.Value() &&
            settled.Target == turning.TargetRotation() && settled.Step == step) {
            return;
        }
        const FQuaternion before = rotation.Value();
        if (last.Known && last.Before == before && last.Target == turning.TargetRotation() &&
            last.Step == step) {
            rotation = last.After;
        } else {
            rotation.SetValue(FQuaternion::RotateTowards(before, turning.TargetRotation(), step));
            last = {before, turning.TargetRotation(), step, rotation, true};
        }
        // Only a turn that changed nothing names its unit here. Null matches no unit of the walk,
        // so one still turning is computed again next frame.
        settled.Unit = before == rotation.Value() ? unit : Entity::Null;
        settled.Rotation = before;
        settled.Target = turning.TargetRotation();
        settled.Step = step;
    };
    const auto chunks = m_turnerQuery.Chunks();
    Settled* settled = Common::FitToWalk(m_settled, m_turnerQuery);
    for (const Platform::Ecs::Chunk& chunk : chunks) {
        const auto units = chunk.Entities();
        const auto rotations = chunk.Components<RotationComponent>();
        const auto turnings = chunk.Components<TurningComponent>();
        const auto stats = chunk.Components<UnitStatsComponent>();
        for (size_t row = 0; row < units.size(); ++row) {
            // The record advances in the call itself, so a row that returns early still uses up
            // its record and the later rows stay paired with theirs.
            turn(units[row], rotations[row], turnings[row], stats[row], *settled++);
        }
    }
}

}  // namespace QELM::Engine
