/*
 * Solves where a ray meets a plane or a sphere. The two plane overloads, one for FP and one for
 * float, reduce the ray and the plane to two dot products and hand them to one template, so both
 * number types treat the special cases alike.
 */
#include "engine/simulation/input/SelectionSystem.h"

#include <limits>

namespace QELM::Engine {

namespace {

/// `height` is the start's place along the plane's normal, `slope` the direction's share of it.
template <typename Number>
bool ReachPlane(Number height, Number slope, Number planeHeight, Number epsilon, Number farthest,
                Number& t) {
    // Testing the value and its negation needs no absolute-value function for either number type.
    const auto isWithin = [](Number value, Number limit) {
        return value <= limit && -value <= limit;
    };
    // This comes before the slope test, so a ray that starts in the plane and runs along it yields
    // 0, not `farthest`.
    if (isWithin(height - planeHeight, epsilon)) {
        t = 0;
        return false;
    }
    if (isWithin(slope, static_cast<Number>(0.001))) {
        t = farthest;
        return false;
    }
    // From height 10 with slope -0.5 to a plane at 0, `t` is 20. With slope 0.5 it is -20: still
    // written, but a miss.
    t = (planeHeight - height) / slope;
    return t > 0;
}

}  // namespace

bool SelectionSystem::RayPlane(const FVector& rayStart, const FVector& rayDir,
                               const FVector4& plane, FP& t, FP epsilon) {
    const FVector normal(plane.x, plane.y, plane.z);
    return ReachPlane(FVector::Dot(normal, rayStart), FVector::Dot(normal, rayDir), plane.w,
                      epsilon, FP::MaxValue, t);
}

bool SelectionSystem::RayPlane(const Vector3& rayStart, const Vector3& rayDir, const Vector4& plane,
                               float& t, float epsilon) {
    const Vector3 normal(plane);
    return ReachPlane(Platform::Dot(normal, rayStart), Platform::Dot(normal, rayDir), plane.w,
                      epsilon, std::numeric_limits<float>::max(), t);
}

bool SelectionSystem::CheckRaySphereIntersection(const FVector& rayStart, const FVector& rayDir,
                                                 const FVector& targetPos, FP targetRadius, FP& t,
                                                 FVector& intersectPoint) {
    const FVector fromCentre = rayStart - targetPos;
    const FP receding = FVector::Dot(fromCentre, rayDir);
    // Negative when the ray starts inside the sphere.
    const FP outside = FVector::Dot(fromCentre, fromCentre) - targetRadius * targetRadius;
    const FP discriminant = receding * receding - outside;
    if ((outside > 0 && receding > 0) || discriminant < 0) {
        t = -1;
        intersectPoint = FVector::MaxValue;
        return false;
    }
    // Five units from the centre of a unit sphere and heading for it, `receding` is -5, `outside`
    // 24 and `discriminant` 1, so `t` is 4. From inside, the nearer root is not positive and
    // becomes 0.
    t = FMath::Max(-receding - FP::Sqrt(discriminant), FP::Zero);
    intersectPoint = rayStart + rayDir * t;
    return true;
}

}  // namespace QELM::Engine
