/*
 * Converts a record into one placement step and applies that step to a position and rotation.
 * `FromProto` picks the type and fills the fields that it uses; `CalculatePosition` asks
 * `GetOritentation` for the frame, then changes the position or the rotation by type. Applying a
 * step leaves the object as it was, so steps can be chained by feeding the outputs of one to the
 * next.
 */
#include "engine/components/SiteOperation.h"

#include "engine/components/EnumNames.h"

namespace QELM::Engine {

// `EventDirection` does not come from the record, so a step oriented by the event needs it set
// afterwards.
SiteOperation SiteOperation::FromProto(const Proto::SiteOperation& record) {
    switch (record.oneof_site_operation_type_case()) {
        case Proto::SiteOperation::kIdentity: return {};
        case Proto::SiteOperation::kOffset: {
            const auto& offset = record.offset();
            return {.Type = SiteOperationType::Offset,
                    .Orientation = offset.orientation(),
                    .Offset = FVector(FP(offset.x()), FP(offset.y()), FP(offset.z()))};
        }
        case Proto::SiteOperation::kRotate: {
            const auto& rotate = record.rotate();
            return {.Type = SiteOperationType::Rotate,
                    .Orientation = rotate.orientation(),
                    .X = rotate.x(),
                    .Y = rotate.y(),
                    .Z = rotate.z(),
                    .Dx = rotate.dx(),
                    .Dy = rotate.dy(),
                    .Dz = rotate.dz()};
        }
        case Proto::SiteOperation::kAbsoluteHeight:
            return {.Type = SiteOperationType::AbsolulteHeight,
                    .Y = record.absolute_height().height()};
        case Proto::SiteOperation::kMissile:
            return {.Type = SiteOperationType::Missile, .MissileHeight = record.missile().height()};
        case Proto::SiteOperation::kOrbit:
            return {.Type = SiteOperationType::Orbit,
                    .OrbitRadius = record.orbit().radius(),
                    .OrbitSpeed = record.orbit().speed()};
        default: throw Platform::Error("Unhandle SiteOperation type: None");
    }
}

FQuaternion SiteOperation::GetOritentation(const FQuaternion& original,
                                           const FQuaternion& current) const {
    switch (Orientation) {
        case Proto::SiteOperation::EVENT_ORIENTATION: return EventDirection;
        case Proto::SiteOperation::ACTOR_ORIENTATION_IGNORING_OTHER_SITE_OPERATIONS:
            return original;
        case Proto::SiteOperation::ACTOR_ORIENTATION: return current;
        // World orientation ends up here, as does a number that the enumeration does not know: the
        // frame is then the world's axes.
        default: return FQuaternion::identity;
    }
}

void SiteOperation::CalculatePosition(const FVector& /*originalPosition*/,
                                      const FQuaternion& originalRotation, FVector inputPosition,
                                      FQuaternion inputRotation, SiteOperationState state,
                                      FVector& outputPosition, FQuaternion& outputRotation) const {
    const FQuaternion frame = GetOritentation(originalRotation, inputRotation);
    const FP age = state.Progress;
    outputPosition = inputPosition;
    outputRotation = inputRotation;
    switch (Type) {
        case SiteOperationType::Offset: outputPosition = inputPosition + frame * Offset; break;
        case SiteOperationType::Rotate:
            // The incoming rotation enters the result only through the frame. Each angle grows
            // with age: `Y` 30 and `Dy` 90 give 210 degrees after 2 seconds. Quaternion products
            // depend on their order, so swapping the axes would change the pose.
            outputRotation = frame * FQuaternion::Euler(X + Dx * age, 0, 0) *
                             FQuaternion::Euler(0, Y + Dy * age, 0) *
                             FQuaternion::Euler(0, 0, Z + Dz * age);
            break;
        case SiteOperationType::AbsolulteHeight: outputPosition.y = Y; break;
        case SiteOperationType::Orbit: {
            // Degrees become radians: a speed of 90 after 2 seconds gives 180 degrees, one radius
            // towards negative x. At age 0 the actor stands one radius towards positive x.
            const FP angle = OrbitSpeed * age / 180 * FMath::Pi;
            outputPosition.x += OrbitRadius * FMath::Cos(angle);
            outputPosition.z += OrbitRadius * FMath::Sin(angle);
            break;
        }
        // `Identity` and `Missile` pass position and rotation on unchanged.
        default: break;
    }
}

std::string SiteOperation::ToString() const {
    return Type == SiteOperationType::Offset ? "<offset: " + Offset.ToString() + ">"
                                             : "<" + NameOf(Type) + ">";
}

}  // namespace QELM::Engine
