/*
 * Describes a box by its two corners and answers questions of containment, overlap and union; the
 * quadtree sorts and searches its elements with them. Containment counts edges as inside while
 * intersection does not. Nothing puts the corners in order, so a box built from swapped corners
 * stays inverted until IsValid is asked.
 */
#pragma once

#include "platform/geometry/Vector.h"

namespace GraphicUtils {

/// An upright box on a plane.
struct AABB {
    using Vector2 = Platform::Vector2;

    // Both corners lie at the origin, which is a valid box of no size. A union that starts from it
    // therefore takes in the origin.
    AABB() = default;
    AABB(Vector2 min, Vector2 max) : LowerBound(min), UpperBound(max) {}
    AABB(Vector2 center, float width, float height)
        : AABB(center - Vector2(width, height) / 2.0f, center + Vector2(width, height) / 2.0f) {}

    Vector2 Center() const { return (LowerBound + UpperBound) / 2.0f; }
    Vector2 HalfDim() const { return Size() / 2.0f; }
    Vector2 Size() const { return UpperBound - LowerBound; }
    bool IsValid() const { return IsAtMost(Vector2(0), Size()); }

    // The quadrants, counter-clockwise from the one of high x and high y.
    AABB Q1() const { return {Center(), UpperBound}; }
    // For the box from (0, 0) to (4, 2) the centre is (2, 1), and this quadrant runs from (0, 1)
    // to (2, 2).
    AABB Q2() const { return {{LowerBound.x, Center().y}, {Center().x, UpperBound.y}}; }
    AABB Q3() const { return {LowerBound, Center()}; }
    AABB Q4() const { return {{Center().x, LowerBound.y}, {UpperBound.x, Center().y}}; }

    /// Edges count as inside.
    bool ContainsPoint(Vector2 p) const {
        return IsAtMost(Center() - HalfDim(), p) && IsAtMost(p, Center() + HalfDim());
    }

    bool Contains(const AABB& box) const {
        return IsAtMost(LowerBound, box.LowerBound) && IsAtMost(box.UpperBound, UpperBound);
    }

    /// Boxes that only touch do not intersect.
    bool Intersects(const AABB& other) const {
        // Boxes overlap when their centres are nearer than the sum of the half sizes on both axes.
        // Spans 0 to 2 and 2 to 4 have centres 2 apart and half sizes that sum to 2, so they do
        // not.
        const Vector2 apart = glm::abs(other.Center() - Center());
        return glm::all(glm::lessThan(apart, other.HalfDim() + HalfDim()));
    }

    /// Becomes the union.
    void Combine(const AABB& box) { Combine(*this, box); }
    // The new box is complete before it is assigned, so `a` or `b` may be this box.
    void Combine(const AABB& a, const AABB& b) {
        *this = {glm::min(a.LowerBound, b.LowerBound), glm::max(a.UpperBound, b.UpperBound)};
    }

    bool operator==(const AABB&) const = default;

    Vector2 LowerBound{0};
    Vector2 UpperBound{0};

private:
    static bool IsAtMost(Vector2 a, Vector2 b) { return a.x <= b.x && a.y <= b.y; }
};

}  // namespace GraphicUtils
