/*
 * Builds the flight data of a missile or thrown unit and keeps its speed within limits. The longer
 * `New` starts from the shorter one's guided flight at speed 1, then replaces the parameters with
 * those that `MoverParameters::FromProto` reads from the record. The random source is passed
 * through by reference, so values drawn for one mover affect what the next one gets.
 */
#include "engine/components/MoverComponent.h"

namespace QELM::Engine {

MoverParameters MoverParameters::FromProto(std::string_view name, const Proto::Mover& record,
                                           FRandom& random) {
    // The range is added on top of the base, not centred on it: base 10 with range 4 varies from
    // 10 up towards 14. Successive calls take successive draws, so reordering them changes the
    // results for the same random sequence.
    const auto vary = [&](FP base, FP range) { return base + random.Next(FP::Zero, range); };
    MoverParameters parameters{.NoRotation = record.no_rotation(), .Upright = record.upright()};
    switch (record.oneof_motion_type_case()) {
        case Proto::Mover::kGuidance: {
            const Proto::GuidanceMover& guidance = record.guidance();
            parameters.Acceleration = vary(guidance.acceleration(), guidance.acceleration_range());
            // The starting speed is not held to the limits here; `AdjustSpeed` does that on its
            // first call.
            parameters.CurrentSpeed = vary(guidance.speed(), guidance.speed_range());
            parameters.MinSpeed = guidance.min_speed();
            parameters.MaxSpeed = guidance.max_speed();
            return parameters;
        }
        case Proto::Mover::kBallistic: {
            const Proto::BallisticMover& ballistic = record.ballistic();
            parameters.FlightTime = vary(ballistic.flight_time(), ballistic.flight_time_range());
            parameters.Gravity = ballistic.gravity();
            return parameters;
        }
        case Proto::Mover::ONEOF_MOTION_TYPE_NOT_SET:
            Log::Error("Invalid mover type None for mover {}", name);
            return FromSpeed(1);
    }
    throw Platform::Error(
        fmt::format("Unhandled mover type {}", static_cast<int>(record.oneof_motion_type_case())));
}

MoverParameters MoverParameters::FromSpeed(FP speed) {
    // With both limits equal to the speed, `AdjustSpeed` comes back to the same value whatever the
    // acceleration.
    return {.CurrentSpeed = speed, .MinSpeed = speed, .MaxSpeed = speed};
}

// Speed 9, acceleration 4 and a step of 0.5 give 11, which a maximum of 10 cuts to 10. A negative
// acceleration slows the flight until `MinSpeed` stops it.
void MoverParameters::AdjustSpeed(FP deltaTime) {
    CurrentSpeed =
        FMath::Min(FMath::Max(CurrentSpeed + deltaTime * Acceleration, MinSpeed), MaxSpeed);
}

MoverComponent MoverComponent::New(std::string_view effectName, const EffectCaster& caster,
                                   const FVector& startLocation, const Engine::Target& target,
                                   const FVector& lastTargetLocation, const FVector& targetOffset,
                                   int impactEffect, MissileDeathType deathType,
                                   std::string_view moverName, const Proto::Mover& mover,
                                   FRandom& random, bool unitOrLocation) {
    MoverComponent component =
        New(caster, target, lastTargetLocation, targetOffset, impactEffect, deathType, 1, false);
    // Checked before `FromProto`, so a record without a motion is reported once, under the
    // effect's name, and keeps the guided parameters set above.
    if (!mover.has_guidance() && !mover.has_ballistic()) {
        Log::Error("Invalid mover of type None used in effect {}", effectName);
        return component;
    }
    component.Type = mover.has_guidance() ? MoverType::Guidance : MoverType::Ballistic;
    component.StartLocation = startLocation;
    component.Parameters = MoverParameters::FromProto(moverName, mover, random);
    component.UnitOrLocation = unitOrLocation;
    return component;
}

MoverComponent MoverComponent::New(const EffectCaster& caster, const Engine::Target& target,
                                   const FVector& lastTargetLocation, const FVector& targetOffset,
                                   int impactEffect, MissileDeathType deathType, FP speed,
                                   bool unitOrLocation) {
    return {.Type = MoverType::Guidance,
            .Caster = caster,
            .Target = target,
            .ImpactEffect = impactEffect,
            .DeathType = deathType,
            .LastTargetLocation = lastTargetLocation,
            .TargetOffset = targetOffset,
            .Parameters = MoverParameters::FromSpeed(speed),
            .UnitOrLocation = unitOrLocation};
}

}  // namespace QELM::Engine
