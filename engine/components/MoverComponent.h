#pragma once

#include <string_view>

#include "engine/components/EffectContext.h"
#include "engine/components/MyNullable.h"
#include "qelm/engine/effect.pb.h"
#include "qelm/engine/mover.pb.h"

namespace QELM::Engine {

/// The numbers are those of the mover record's choice of motion.
enum class MoverType { None = 0, Guided = 1, Guidance = Guided, Ballistic = 2 };

using MissileDeathType = Proto::EffectLaunchMissile::MissileDeathType;

/// Guided flight uses the speeds, ballistic flight the times and the gravity.
struct MoverParameters {
    Bool NoRotation;
    Bool Upright;
    FP Acceleration;
    FP CurrentSpeed;
    FP MinSpeed;
    FP MaxSpeed;
    FP FlightTime;
    FP ElapsedFlightTime;
    FP Gravity;

    /// Draws the values that the record gives as ranges.
    static MoverParameters FromProto(std::string_view name, const Proto::Mover& record,
                                     FRandom& random);
    static MoverParameters FromSpeed(FP speed);

    /// Accelerates for a step. Where the two limits conflict, the maximum wins.
    void AdjustSpeed(FP deltaTime);
};

/// The flight of a missile, or of a unit that is thrown like one.
struct MoverComponent {
    /// `None` while the unit is not flying.
    MoverType Type = MoverType::None;
    EffectCaster Caster;
    Engine::Target Target;
    /// Applied on arrival; 0 for none.
    int ImpactEffect = 0;
    MissileDeathType DeathType = Proto::EffectLaunchMissile::IMPACT;
    FVector StartLocation;
    /// The point flown at. It follows a target unit for as long as that exists.
    FVector LastTargetLocation;
    FVector TargetOffset;
    MoverParameters Parameters;
    /// Whether a target unit that is dead or gone on arrival is replaced by its last location.
    Bool UnitOrLocation;
    /// Where this frame's move leads, until the position is written.
    MyNullable<FVector> NewLocation;

    /// Flight by a mover record. One without a motion is logged and flies guided at speed 1.
    static MoverComponent New(std::string_view effectName, const EffectCaster& caster,
                              const FVector& startLocation, const Engine::Target& target,
                              const FVector& lastTargetLocation, const FVector& targetOffset,
                              int impactEffect, MissileDeathType deathType,
                              std::string_view moverName, const Proto::Mover& mover,
                              FRandom& random, bool unitOrLocation);

    /// Guided flight at a constant speed.
    static MoverComponent New(const EffectCaster& caster, const Engine::Target& target,
                              const FVector& lastTargetLocation, const FVector& targetOffset,
                              int impactEffect, MissileDeathType deathType, FP speed,
                              bool unitOrLocation);
};

}  // namespace QELM::Engine
