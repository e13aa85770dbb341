/*
 * Draws a random ray for each new particle, its origin being the birthplace and its direction the
 * way it sets off.
 */
#include "platform/render/particles/EmitterShape.h"

#include "platform/geometry/GeometryValues.h"

namespace Platform {

void EmitterShape::Describe(FieldTable<EmitterShape>& table) {
    table.Field("Kind", &EmitterShape::Kind)
        .Field("Radius", &EmitterShape::Radius)
        .Field("Angle", &EmitterShape::Angle)
        .Field("Size", &EmitterShape::Size);
}

Ray EmitterShape::Draw(Random& random) const {
    switch (Kind) {
        case Form::Sphere:
        case Form::Hemisphere: {
            Vector3 point = random.InsideUnitSphere();
            // Mirroring the lower half upwards keeps the points evenly spread without drawing
            // again.
            point.y = Kind == Form::Hemisphere ? std::abs(point.y) : point.y;
            // The direction comes from the point before scaling, so a `Radius` of 0 still sends
            // particles outwards.
            return {point * Radius, Normalized(point)};
        }
        case Form::Ring: {
            const Vector3 outwards = FromGround(Normalized(random.InsideUnitCircle()));
            return {outwards * Radius, outwards};
        }
        case Form::Box: {
            Vector3 point;
            for (int axis = 0; axis < 3; ++axis) {
                // Half a unit either way makes `Size` the full edge: 4 gives -2 to 2.
                point[axis] = random.Range(-0.5f, 0.5f);
            }
            return {point * Size, Direction::Up};
        }
        case Form::Cone: break;
    }
    // The tilt grows with distance from the centre: with an `Angle` of 30, a point halfway out
    // leans 15 degrees.
    const Vector2 point = random.InsideUnitCircle();
    const float tilt = Length(point) * Angle * DegreesToRadians;
    return {FromGround(point * Radius),
            FromGround(Normalized(point) * std::sin(tilt), std::cos(tilt))};
}

}  // namespace Platform
