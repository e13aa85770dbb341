#pragma once

#include "engine/common/Types.h"
#include "qelm/engine/unit.pb.h"

namespace QELM::Engine {

/// World position: y is the height, x and z the ground plane.
struct PositionComponent {
    FVector Value;

    FVector2 xz() const { return Value.xz(); }

    /// Keeps the height.
    void SetXz(FVector2 ground) { Value = FVector(ground.x, Value.y, ground.y); }
};

/// World rotation. Whatever is stored is normalized first; a default one is all zeros.
class RotationComponent {
public:
    RotationComponent() = default;
    explicit RotationComponent(const FQuaternion& value) { SetValue(value); }
    RotationComponent(FP x, FP y, FP z, FP w) : RotationComponent(FQuaternion(x, y, z, w)) {}

    const FQuaternion& Value() const { return m_rotationWorld; }

    void SetValue(const FQuaternion& value) {
        m_rotationWorld = value;
        m_rotationWorld.Normalize();
    }

    /// The unit vector along which the entity faces.
    FVector GetWorldOrientation(const FVector& initialForward = FVector::forward) const {
        return (m_rotationWorld * initialForward).normalized();
    }

private:
    FQuaternion m_rotationWorld;
};

/// The rotation that a unit is turning towards. The constructors store it as it is.
class TurningComponent {
public:
    TurningComponent() = default;
    explicit TurningComponent(const FQuaternion& worldRotation, FP turningSpeed = {})
        : TurningSpeed(turningSpeed), m_targetRotation(worldRotation) {}
    TurningComponent(FP x, FP y, FP z, FP w, FP turningSpeed = {})
        : TurningComponent(FQuaternion(x, y, z, w), turningSpeed) {}

    static TurningComponent FromProto(const Proto::UnitTurningComponent& record) {
        return TurningComponent(FQuaternion::identity, record.turning_speed());
    }

    const FQuaternion& TargetRotation() const { return m_targetRotation; }

    /// Normalizes it.
    void SetTargetRotation(const FQuaternion& rotation) {
        m_targetRotation = rotation;
        m_targetRotation.Normalize();
    }

    /// Degrees a second.
    FP TurningSpeed;

private:
    FQuaternion m_targetRotation;
};

}  // namespace QELM::Engine
