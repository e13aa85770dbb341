#pragma once

#include <optional>

#include "platform/geometry/Matrix.h"
#include "platform/geometry/Vector.h"

namespace Platform {

/// An upright rectangle, given by its bottom-left corner and its size.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect FromCorners(Vector2 min, Vector2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return Min() + Size() * 0.5f; }

    /// The top and right edges are outside.
    bool Contains(Vector2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }

    bool operator==(const Rect&) const = default;
};

struct Ray {
    Vector3 Origin{0};
    Vector3 Direction{0, 0, 1};  ///< Of length 1.

    Vector3 PointAt(float distance) const { return Origin + Direction * distance; }

    /// How far along the ray a plane lies; nothing when it is parallel or behind.
    std::optional<float> DistanceToPlane(const Vector3& pointOnPlane, const Vector3& normal) const;
};

/// A box along the axes.
struct Bounds {
    Vector3 Min{0};
    Vector3 Max{0};

    static Bounds FromCenter(const Vector3& center, const Vector3& size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }

    Vector3 Center() const { return (Min + Max) * 0.5f; }
    Vector3 Size() const { return Max - Min; }
    Vector3 Extents() const { return Size() * 0.5f; }

    bool Contains(const Vector3& point) const { return glm::clamp(point, Min, Max) == point; }

    void Encapsulate(const Vector3& point) { Encapsulate(Bounds{point, point}); }
    void Encapsulate(const Bounds& other) {
        Min = glm::min(Min, other.Min);
        Max = glm::max(Max, other.Max);
    }

    Bounds Grown(float margin) const { return {Min - margin, Max + margin}; }

    /// The smallest box that holds this one after the transformation.
    Bounds Transformed(const Matrix4& m) const;

    /// How far along the ray it enters the box; 0 from inside, nothing when it misses.
    std::optional<float> Intersect(const Ray& ray) const;

    bool operator==(const Bounds&) const = default;
};

}  // namespace Platform
