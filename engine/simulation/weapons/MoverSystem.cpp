/*
 * Flies launched units frame by frame and settles their impacts. Launched adds a unit to m_fliers;
 * on each update MoveAll aims and steps the fliers, storing the results in NewLocation, and
 * ApplyNewLocations then writes the positions. Arrivals are collected in m_pendingEffects and
 * handed to ActionSystem only after that, so impacts are queued with all units in their new
 * places. A mover type of None marks a unit that is not in flight, and such units drop off the
 * list at the next walk.
 */
#include "engine/simulation/weapons/MoverSystem.h"

#include <algorithm>

#include "engine/components/BehaviorComponents.h"
#include "engine/components/UnitStatsComponent.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "engine/simulation/core/InputSystem.h"

namespace QELM::Engine {
namespace {

// Each of these flies one frame and says whether the unit has arrived.

bool MoveGuided(MoverComponent& mover, const FVector& position, RotationComponent& rotation,
                FP deltaTime) {
    MoverParameters& flight = mover.Parameters;
    flight.AdjustSpeed(deltaTime);
    const FP step = flight.CurrentSpeed * deltaTime;
    const FVector way = mover.LastTargetLocation - position;
    // An upright flier turns only about the vertical axis, so the height difference is left out of
    // its heading.
    const FVector heading = flight.Upright ? way.x0z() : way;
    // Straight above its target, an upright flier has a heading of zero length, which gives no
    // direction to look in; it then keeps its rotation.
    if (!flight.NoRotation && heading.sqrMagnitude() > FP::Epsilon) {
        rotation.SetValue(FQuaternion::LookRotation(heading));
    }
    // At speed 20 and a frame of 0.05 the step is 1: from 0.8 away the unit arrives, from 3 away
    // it moves by 1. Being on the target already counts as arrival too, so a zero vector is not
    // normalized below.
    if (way.magnitude() <= step) {
        return true;
    }
    mover.NewLocation = position + way.normalized() * step;
    return false;
}

bool MoveBallistic(MoverComponent& mover, const FVector& position, RotationComponent& rotation,
                   FP deltaTime) {
    MoverParameters& flight = mover.Parameters;
    flight.ElapsedFlightTime += deltaTime;
    if (flight.ElapsedFlightTime >= flight.FlightTime) {
        return true;
    }
    const FP timeLeft = flight.FlightTime - flight.ElapsedFlightTime;
    // With less than a frame left, covering the way in that time would overshoot without bound.
    const FP closingTime = FMath::Max(timeLeft, deltaTime);
    const FVector way = mover.LastTargetLocation - position;
    const FVector groundStep = way.x0z() * deltaTime / closingTime;
    // The gravity term shrinks with the time left, which bends the path into an arc. With gravity
    // 10, level ground and 0.9 left, the climb speed is 4.5; later the height gained makes the
    // first term negative and the unit sinks.
    const FP climbSpeed = way.y / closingTime + flight.Gravity * timeLeft / 2;
    const FVector step(groundStep.x, climbSpeed * deltaTime, groundStep.z);
    if (!flight.NoRotation && groundStep.sqrMagnitude() > 0) {
        rotation.SetValue(FQuaternion::LookRotation(flight.Upright ? groundStep : step));
    }
    mover.NewLocation = position + step;
    return false;
}

bool Move(MoverComponent& mover, const FVector& position, RotationComponent& rotation,
          FP deltaTime) {
    switch (mover.Type) {
        case MoverType::Guidance: return MoveGuided(mover, position, rotation, deltaTime);
        case MoverType::Ballistic: return MoveBallistic(mover, position, rotation, deltaTime);
        default:
            throw Platform::Error(
                fmt::format("Unhandled mover type {}", static_cast<int>(mover.Type)));
    }
}

void FollowTarget(MoverComponent& mover, const EntityManager& entities) {
    if (mover.Target.Type != TargetType::Unit) {
        return;
    }
    // When the target no longer exists, the last known location stays, and the missile flies on to
    // it.
    if (const auto* position = entities.TryGet<PositionComponent>(mover.Target.Entity)) {
        mover.LastTargetLocation = position->Value + mover.TargetOffset;
    }
}

}  // namespace

MoverSystem::MoverSystem()
    : JobComponentSystemWithInitializer(
          {.After = {"MoveSystem"}, .Before = {"GridPartitionSystem"}}) {}

void MoverSystem::InitializeCrossReferences() {
    Fetch(m_actionSystem, m_inputSystem);
    m_moverQuery = GetEntityQuery<UnitStatsComponent, MoverComponent, PositionComponent,
                                  RotationComponent, TurningComponent, BehaviorComponent>();
}

void MoverSystem::OnUpdate() {
    m_pendingEffects.clear();
    // Nobody is moved before all have aimed, so a missile that chases another sees no order.
    MoveAll(m_inputSystem->DeltaTime());
    ApplyNewLocations();
    for (const PendingEffect& pending : m_pendingEffects) {
        if (pending.Type == PendingEffectType::Impact) {
            ApplyImpact(pending);
        } else {
            // The unit is named as both arguments, so no other unit is given as its killer.
            m_actionSystem->EnqueueKillAction(pending.Source, pending.Source);
            m_actionSystem->EnqueueRemoveUnitAction(pending.Source, pending.Source);
        }
    }
}

void MoverSystem::Launched(Entity unit) {
    // A repeated entry does no harm; MoveAll drops repeats before it flies anyone.
    m_fliers.push_back(unit);
}

void MoverSystem::MoveAll(FP deltaTime) {
    m_moved.clear();
    const auto move = [&](Entity unit, const UnitStatsComponent& stats, MoverComponent& mover,
                          const PositionComponent& position, RotationComponent& rotation,
                          TurningComponent& turning) {
        // A unit in another state stops flying here without an impact, so its final effect is not
        // queued.
        if (stats.EntityState != EntityState::Normal) {
            mover.Type = MoverType::None;
            return;
        }
        FollowTarget(mover, Entities());
        if (Move(mover, position.Value, rotation, deltaTime)) {
            // The turn target is set to the landing facing, replacing the one held from before the
            // flight.
            turning.SetTargetRotation(rotation.Value());
            Arrive(unit, mover);
        }
        if (mover.NewLocation.HasValue()) {
            m_moved.push_back(unit);
        }
    };
    if (m_fliers.empty()) {
        return;
    }
    // The fliers go in the order of the walk of all movers, found from where their movers lie.
    const auto chunks = m_moverQuery.Chunks();
    m_columns.clear();
    for (const Platform::Ecs::Chunk& chunk : chunks) {
        const auto movers = chunk.Components<MoverComponent>();
        m_columns.push_back({movers.data(), movers.data() + movers.size()});
    }
    m_flights.clear();
    // The predicate does two jobs: it drops units that are gone or have landed, and notes the
    // chunk and row of the rest. It runs exactly once for each entry.
    std::erase_if(m_fliers, [&](Entity unit) {
        const auto* mover = Entities().TryGet<MoverComponent>(unit);
        if (mover == nullptr || mover->Type == MoverType::None) {
            return true;
        }
        const auto in = [&](const Column& column) {
            // The pointers may belong to different arrays, where the built-in comparison gives no
            // dependable order; std::less and std::less_equal do.
            return std::less_equal<>()(column.first, mover) && std::less<>()(mover, column.second);
        };
        // A flier whose mover lies in none of the queried chunks stays on the list but does not
        // move in this frame.
        if (const auto column = std::ranges::find_if(m_columns, in); column != m_columns.end()) {
            m_flights.push_back({static_cast<size_t>(column - m_columns.begin()),
                                 static_cast<size_t>(mover - column->first)});
        }
        return false;
    });
    const auto place = [](const Flight& flight) { return std::pair(flight.Chunk, flight.Row); };
    std::ranges::sort(m_flights, {}, place);
    // A unit launched again in mid-air was told of twice.
    const auto repeats = std::ranges::unique(m_flights, {}, place);
    // Left in, a repeat would take two steps in one frame or, if the first one arrived, reach Move
    // with type None and throw.
    m_flights.erase(repeats.begin(), repeats.end());
    for (const Flight& flight : m_flights) {
        const Platform::Ecs::Chunk& chunk = chunks.begin()[flight.Chunk];
        const size_t row = flight.Row;
        move(chunk.Entities()[row], chunk.Components<UnitStatsComponent>()[row],
             chunk.Components<MoverComponent>()[row], chunk.Components<PositionComponent>()[row],
             chunk.Components<RotationComponent>()[row], chunk.Components<TurningComponent>()[row]);
    }
}

void MoverSystem::Arrive(Entity unit, MoverComponent& mover) {
    // The unit is put exactly on the target, whatever distance was left.
    mover.NewLocation = mover.LastTargetLocation;
    mover.Type = MoverType::None;
    m_pendingEffects.push_back({PendingEffectType::Impact, mover.ImpactEffect, mover.Caster, unit,
                                mover.Target, mover.UnitOrLocation, mover.LastTargetLocation});
    if (mover.DeathType == Proto::EffectLaunchMissile::IMPACT) {
        // Queued after the impact, so the final effect is passed on before the unit is killed.
        // With NONE the unit lives on, as a thrown unit may.
        m_pendingEffects.push_back({.Type = PendingEffectType::Kill, .Source = unit});
    } else if (mover.DeathType != Proto::EffectLaunchMissile::NONE) {
        throw Platform::Error(
            fmt::format("Unhandled death type {} in mover.", static_cast<int>(mover.DeathType)));
    }
}

void MoverSystem::ApplyNewLocations() {
    for (const Entity unit : m_moved) {
        auto* mover = Entities().TryGet<MoverComponent>(unit);
        auto* position = Entities().TryGet<PositionComponent>(unit);
        if (mover != nullptr && position != nullptr && mover->NewLocation.HasValue()) {
            position->Value = mover->NewLocation.Value;
            // Cleared once used, so that an old location cannot be applied again.
            mover->NewLocation = MyNullable<FVector>::NoValue{};
        }
    }
    m_moved.clear();
}

void MoverSystem::ApplyImpact(const PendingEffect& impact) {
    if (impact.ImpactEffect != 0) {
        const auto* victim = Entities().TryGet<UnitStatsComponent>(impact.Target.Entity);
        // A dead unit that still exists counts as lost, just like one that has been removed.
        const bool lost =
            impact.Target.Type == TargetType::Unit && (victim == nullptr || victim->Dead());
        m_actionSystem->EnqueueEffect(
            impact.ImpactEffect, impact.Caster, impact.Source,
            lost && impact.UnitOrLocation ? LocationTarget(impact.TargetLocation) : impact.Target);
    }
    Unfreeze(impact.Source);
}

// Gives back the one count that the launch added to each flag. A unit that was stunned as well
// goes from 2 to 1 and stays stunned.
void MoverSystem::Unfreeze(Entity entity) {
    auto* stats = Entities().TryGet<UnitStatsComponent>(entity);
    if (stats == nullptr) {
        return;
    }
    UnitState& state = stats->UnitState;
    for (UnitStateFlag* flag :
         {&state.SuppressMovement, &state.SuppressTurning, &state.SuppressWeapon}) {
        // A morph in flight has reset the count already; below 0 it would cancel the next stun.
        flag->StaticCount = std::max(flag->StaticCount - 1, 0);
    }
}

}  // namespace QELM::Engine
