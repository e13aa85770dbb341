/*
 * Builds fixed-point rotations from angles, axes, matrices and pairs of directions, then combines,
 * compares and interpolates them. Euler ends in CreateFromYawPitchRoll, which works in radians.
 * Slerp and RotateTowards go through Arc, which settles the sign and the angle once before a point
 * on the path is taken. No function here keeps state between calls.
 */
#include "math/FQuaternion.h"

#include <ostream>

#include "math/ComponentText.h"
#include "math/FMatrix4x4.h"

namespace QELM::Engine::Common::FixedPointMath {
namespace {

/// The shorter way from one rotation to another.
class Arc {
public:
    Arc(const FQuaternion& from, const FQuaternion& to) : m_from(from), m_to(to) {
        // A quaternion and its negation are the same rotation, so a negative dot means that -to
        // lies nearer. From (0, 0, 0, 1) to (0, 0, 0, -1) the end flips and the angle is 0.
        const FP dot = FQuaternion::Dot(from, to);
        if (dot < 0) {
            m_to = FQuaternion::Multiply(to, -1);
        }
        // The angle between unit quaternions is half the turn: a quarter turn has a dot of about
        // 0.707 and a half angle of 45 degrees.
        m_halfAngle = FP::Acos(FP::Abs(dot));
    }

    FP Radians() const { return 2 * m_halfAngle; }
    const FQuaternion& End() const { return m_to; }

    FQuaternion At(FP t) const {
        // Equal ends would divide by a sine of zero below.
        if (m_halfAngle == 0) {
            return m_to;
        }
        // For a half angle of 45 degrees and t = 0.5, both weights come to about 0.541 after the
        // division. A t outside 0 to 1 runs past the ends.
        const FQuaternion sum = FQuaternion::Multiply(m_from, FP::Sin(m_halfAngle * (1 - t))) +
                                FQuaternion::Multiply(m_to, FP::Sin(m_halfAngle * t));
        return FQuaternion::Multiply(sum, 1 / FP::Sin(m_halfAngle));
    }

private:
    FQuaternion m_from;
    FQuaternion m_to;
    FP m_halfAngle;
};

FQuaternion FromParts(const FVector& vector, FP scalar) {
    return {vector.x, vector.y, vector.z, scalar};
}

/// Some unit vector at right angles to a direction that is not zero.
FVector Perpendicular(const FVector& direction) {
    // Scaling by the longest component keeps a very short direction from vanishing when squared.
    const FVector size = FVector::Abs(direction);
    const FVector d = direction / FMath::Max(size.x, size.y, size.z);
    // A level direction turns about the vertical, as a unit on the ground would.
    const FVector axis = size.z >= size.x ? FVector(0, d.z, -d.y) : FVector(-d.y, d.x, 0);
    // The axis cannot be zero: when z is at least as long as x, the longest component is y or z,
    // and otherwise x is not zero.
    return axis.normalized();
}

}  // namespace

void FQuaternion::SetFromToRotation(const FVector& fromDirection, const FVector& toDirection) {
    *this = FromToRotation(fromDirection, toDirection);
}

void FQuaternion::Normalize() {
    *this = normalized();
}

FQuaternion FQuaternion::normalized() const {
    return Multiply(*this, FP::ReciprocalRoot(Dot(*this, *this)));
}

FVector FQuaternion::eulerAngles() const {
    // Each angle is found with its sign reversed, and the last line turns it back. A yaw of 30 has
    // y = 0.259 and w = 0.966, so the sine is -0.5 and the result 30. The clamp keeps rounding
    // from taking the sine out of range.
    const FVector radians{FP::Atan2(2 * (y * z - x * w), 1 - 2 * (x * x + y * y)),
                          FP::Asin(FMath::Clamp(-2 * (x * z + y * w), -1, 1)),
                          FP::Atan2(2 * (x * y - z * w), 1 - 2 * (y * y + z * z))};
    return -(radians * FP::Rad2Deg);
}

FQuaternion FQuaternion::Euler(FP x, FP y, FP z) {
    // The order changes here: Euler(10, 20, 30) is a yaw of 20, a pitch of 10 and a roll of 30.
    return CreateFromYawPitchRoll(y * FP::Deg2Rad, x * FP::Deg2Rad, z * FP::Deg2Rad);
}

FQuaternion FQuaternion::Euler(const FVector& eulerAngles) {
    return Euler(eulerAngles.x, eulerAngles.y, eulerAngles.z);
}

FQuaternion FQuaternion::AngleAxis(FP angle, const FVector& axis) {
    // Scaling before normalizing changes only the rounding, but battles depend on that.
    const FVector unitAxis = (axis * FP::Deg2Rad).normalized();
    const FP halfAngle = angle * FP::Deg2Rad * FP::Half;
    return FromParts(unitAxis * FP::Sin(halfAngle), FP::Cos(halfAngle));
}

FQuaternion FQuaternion::CreateFromYawPitchRoll(FP yaw, FP pitch, FP roll) {
    const FP sinYaw = FP::Sin(yaw * FP::Half);
    const FP cosYaw = FP::Cos(yaw * FP::Half);
    const FP sinPitch = FP::Sin(pitch * FP::Half);
    const FP cosPitch = FP::Cos(pitch * FP::Half);
    const FP sinRoll = FP::Sin(roll * FP::Half);
    const FP cosRoll = FP::Cos(roll * FP::Half);

    // The product yaw * pitch is (cosSin, sinCos, -sinSin, cosCos). The roll is multiplied on its
    // right, so the roll applies first, then the pitch, then the yaw.
    const FP sinCos = sinYaw * cosPitch;
    const FP cosSin = cosYaw * sinPitch;
    const FP cosCos = cosYaw * cosPitch;
    const FP sinSin = sinYaw * sinPitch;
    return {sinRoll * sinCos + cosRoll * cosSin, cosRoll * sinCos - sinRoll * cosSin,
            sinRoll * cosCos - cosRoll * sinSin, sinRoll * sinSin + cosRoll * cosCos};
}

FQuaternion FQuaternion::CreateFromMatrix(const FMatrix& matrix) {
    // A large component comes from the diagonal, and the rest from dividing by it.
    const FMatrix& m = matrix;
    // For a pure rotation the trace is 4 * w * w - 1, so s is 2 * w. The identity has a trace of
    // 3, s = 2 and k = 0.25, which gives (0, 0, 0, 1).
    if (m.Trace() > 0) {
        const FP s = FP::Sqrt(m.Trace() + 1);
        const FP k = FP::Half / s;
        return {(m.M23 - m.M32) * k, (m.M31 - m.M13) * k, (m.M12 - m.M21) * k, s * FP::Half};
    }
    // The largest diagonal entry marks the largest of x, y and z, which for a rotation keeps s at
    // 1 or more. A half turn about x has the diagonal 1, -1, -1 and gives s = 2 and x = 1.
    if (m.M11 >= m.M22 && m.M11 >= m.M33) {
        const FP s = FP::Sqrt(1 + m.M11 - m.M22 - m.M33);
        const FP k = FP::Half / s;
        return {s * FP::Half, (m.M12 + m.M21) * k, (m.M13 + m.M31) * k, (m.M23 - m.M32) * k};
    }
    if (m.M22 > m.M33) {
        const FP s = FP::Sqrt(1 + m.M22 - m.M11 - m.M33);
        const FP k = FP::Half / s;
        return {(m.M21 + m.M12) * k, s * FP::Half, (m.M32 + m.M23) * k, (m.M31 - m.M13) * k};
    }
    const FP s = FP::Sqrt(1 + m.M33 - m.M11 - m.M22);
    const FP k = FP::Half / s;
    return {(m.M31 + m.M13) * k, (m.M32 + m.M23) * k, s * FP::Half, (m.M12 - m.M21) * k};
}

FQuaternion FQuaternion::LookRotation(const FVector& forward, const FVector& upwards) {
    return CreateFromMatrix(FMatrix::LookAt(forward, upwards));
}

FQuaternion FQuaternion::FromToRotation(const FVector& fromVector, const FVector& toVector) {
    const FVector axis = FVector::Cross(fromVector, toVector);
    const FP dot = FVector::Dot(fromVector, toVector);
    // Opposite directions would sum to a zero quaternion below, so they get a half turn, whose
    // scalar is 0. The negative dot also shows that fromVector is not zero, as Perpendicular
    // requires.
    if (dot < 0 && axis.IsZero()) {
        return FromParts(Perpendicular(fromVector), 0);
    }
    const FP lengths = FP::Sqrt(fromVector.sqrMagnitude() * toVector.sqrMagnitude());
    // The axis carries the sine and the scalar one plus the cosine, which normalize to the half
    // angle. Inputs need not be of unit length: (1, 0, 0) to (0, 0, 1) gives (0, -1, 0, 1) before
    // normalizing.
    return FromParts(axis, dot + lengths).normalized();
}

FP FQuaternion::Dot(const FQuaternion& a, const FQuaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

FQuaternion FQuaternion::Conjugate(const FQuaternion& value) {
    return {-value.x, -value.y, -value.z, value.w};
}

FQuaternion FQuaternion::Inverse(const FQuaternion& rotation) {
    return Multiply(Conjugate(rotation), FP::Reciprocal(Dot(rotation, rotation)));
}

FP FQuaternion::Angle(const FQuaternion& a, const FQuaternion& b) {
    // Of the turn from one to the other, b * Inverse(a), only the scalar part is wanted, and it is
    // summed here as Multiply sums it.
    const FQuaternion inverse = Inverse(a);
    const FP w = b.w * inverse.w - b.x * inverse.x - b.y * inverse.y - b.z * inverse.z;
    const FP angle = 2 * FP::Acos(w) * FP::Rad2Deg;
    // Operands of opposite sign can give more than 180: w = -0.707 makes 270, the same turn as 90.
    return angle <= 180 ? angle : 360 - angle;
}

FQuaternion FQuaternion::RotateTowards(const FQuaternion& from, const FQuaternion& to,
                                       FP maxDegreesDelta) {
    const Arc arc(from, to);
    const FP step = maxDegreesDelta * FP::Deg2Rad;
    // Stopping at the end prevents overshoot and, for a step of zero or more, keeps a zero arc out
    // of the division. A step of 30 on an arc of 90 gives t = 1/3.
    return step >= arc.Radians() ? arc.End() : arc.At(step / arc.Radians());
}

FQuaternion FQuaternion::Slerp(const FQuaternion& from, const FQuaternion& to, FP t) {
    return Arc(from, to).At(FMath::Clamp01(t));
}

FQuaternion FQuaternion::Lerp(const FQuaternion& a, const FQuaternion& b, FP t) {
    return LerpUnclamped(a, b, FMath::Clamp01(t));
}

FQuaternion FQuaternion::LerpUnclamped(const FQuaternion& a, const FQuaternion& b, FP t) {
    return (Multiply(a, 1 - t) + Multiply(b, t)).normalized();
}

FQuaternion FQuaternion::Add(const FQuaternion& q1, const FQuaternion& q2) {
    return {q1.x + q2.x, q1.y + q2.y, q1.z + q2.z, q1.w + q2.w};
}

FQuaternion FQuaternion::Subtract(const FQuaternion& q1, const FQuaternion& q2) {
    return {q1.x - q2.x, q1.y - q2.y, q1.z - q2.z, q1.w - q2.w};
}

FQuaternion FQuaternion::Multiply(const FQuaternion& q, FP scaleFactor) {
    return {q.x * scaleFactor, q.y * scaleFactor, q.z * scaleFactor, q.w * scaleFactor};
}

FQuaternion FQuaternion::Multiply(const FQuaternion& q1, const FQuaternion& q2) {
    // The order of operands matters: (1, 0, 0, 0) times (0, 1, 0, 0) gives z = 1, and the reverse
    // gives z = -1.
    return {q1.w * q2.x + q1.x * q2.w + q1.y * q2.z - q1.z * q2.y,
            q1.w * q2.y + q1.y * q2.w + q1.z * q2.x - q1.x * q2.z,
            q1.w * q2.z + q1.z * q2.w + q1.x * q2.y - q1.y * q2.x,
            q1.w * q2.w - q1.x * q2.x - q1.y * q2.y - q1.z * q2.z};
}

FVector FQuaternion::operator*(const FVector& vec) const {
    const FMatrix4x4 m = FMatrix4x4::Rotate(*this);
    return {FVector::Dot({m.M11, m.M12, m.M13}, vec), FVector::Dot({m.M21, m.M22, m.M23}, vec),
            FVector::Dot({m.M31, m.M32, m.M33}, vec)};
}

std::string FQuaternion::ToString() const {
    return ComponentText({x, y, z, w});
}

void FQuaternion::Add(const FQuaternion& q1, const FQuaternion& q2, FQuaternion& result) {
    result = q1 + q2;
}

void FQuaternion::Subtract(const FQuaternion& q1, const FQuaternion& q2, FQuaternion& result) {
    result = q1 - q2;
}

void FQuaternion::Multiply(const FQuaternion& q1, const FQuaternion& q2, FQuaternion& result) {
    // The product is complete before the assignment; filling `result` component by component would
    // read changed values when it is also an operand.
    result = q1 * q2;
}

void FQuaternion::Multiply(const FQuaternion& q, FP scaleFactor, FQuaternion& result) {
    result = Multiply(q, scaleFactor);
}

void FQuaternion::CreateFromYawPitchRoll(FP yaw, FP pitch, FP roll, FQuaternion& result) {
    result = CreateFromYawPitchRoll(yaw, pitch, roll);
}

void FQuaternion::CreateFromMatrix(const FMatrix& matrix, FQuaternion& result) {
    result = CreateFromMatrix(matrix);
}

std::ostream& operator<<(std::ostream& stream, const FQuaternion& q) {
    return stream << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

}  // namespace QELM::Engine::Common::FixedPointMath
