/*
 * Intersects rays with planes and boxes, and moves boxes through matrices. Ray distances are
 * multiples of the length of Direction, so they are true lengths just when it is a unit vector.
 */
#include "platform/geometry/Shapes.h"

namespace Platform {

std::optional<float> Ray::DistanceToPlane(const Vector3& pointOnPlane,
                                          const Vector3& normal) const {
    const float approach = Dot(Direction, normal);
    if (std::abs(approach) < 1e-8f) {
        return std::nullopt;
    }
    const float distance = Dot(pointOnPlane - Origin, normal) / approach;
    return distance >= 0 ? std::optional(distance) : std::nullopt;
}

Bounds Bounds::Transformed(const Matrix4& m) const {
    // Absolute values add up the reach of the box's sides along each axis: a quarter turn about y
    // makes the size (4, 2, 1) into (1, 2, 4).
    const glm::mat3 reach(glm::abs(Vector3(m[0])), glm::abs(Vector3(m[1])),
                          glm::abs(Vector3(m[2])));
    return FromCenter(TransformPoint(m, Center()), reach * Size());
}

std::optional<float> Bounds::Intersect(const Ray& ray) const {
    // Starting at 0 gives 0 for an origin inside the box and rules out boxes behind it.
    float enter = 0;
    float leave = INFINITY;
    for (int axis = 0; axis < 3; ++axis) {
        const float toMin = Min[axis] - ray.Origin[axis];
        const float toMax = Max[axis] - ray.Origin[axis];
        const float speed = ray.Direction[axis];
        // A ray parallel to these two faces never crosses them, so it misses unless it starts
        // between them.
        if (speed != 0) {
            enter = std::max(enter, std::min(toMin / speed, toMax / speed));
            leave = std::min(leave, std::max(toMin / speed, toMax / speed));
        } else if (toMin > 0 || toMax < 0) {
            return std::nullopt;
        }
    }
    return enter <= leave ? std::optional(enter) : std::nullopt;
}

}  // namespace Platform
