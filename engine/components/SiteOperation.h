#pragma once

#include <string>

#include "engine/common/Types.h"
#include "qelm/engine/actor.pb.h"

namespace QELM::Engine {

enum class SiteOperationType { Identity, Offset, Rotate, AbsolulteHeight, Orbit, Missile };

struct SiteOperationState {
    /// The actor's age in seconds.
    FP Progress;

    void Step(FP step) { Progress += step; }
};

/// One step from a host's site to where an actor stands. Angles are degrees.
struct SiteOperation {
    SiteOperationType Type = SiteOperationType::Identity;
    /// The frame in which `Offset` and `Rotate` work.
    Proto::SiteOperation::OrientationType Orientation = Proto::SiteOperation::WORLD_ORIENTATION;
    FVector Offset;
    /// The starting angles of `Rotate`; `Y` is also the height of `AbsolulteHeight`.
    FP X, Y, Z;
    /// How fast those angles change, a second.
    FP Dx, Dy, Dz;
    FP OrbitRadius;
    FP OrbitSpeed;
    FP MissileHeight;
    /// Of the event that set the operation.
    FQuaternion EventDirection;

    /// Throws for a record without an operation.
    static SiteOperation FromProto(const Proto::SiteOperation& record);

    /// `original` is the site's own rotation, `current` what earlier operations made of it.
    FQuaternion GetOritentation(const FQuaternion& original, const FQuaternion& current) const;

    /// The outputs may be the inputs themselves.
    void CalculatePosition(const FVector& originalPosition, const FQuaternion& originalRotation,
                           FVector inputPosition, FQuaternion inputRotation,
                           SiteOperationState state, FVector& outputPosition,
                           FQuaternion& outputRotation) const;

    std::string ToString() const;
};

}  // namespace QELM::Engine
