#pragma once

#include "platform/core/FieldTable.h"
#include "platform/geometry/Random.h"
#include "platform/geometry/Shapes.h"

namespace Platform {

/// Where particles are born and which way they set off, in their system's own space.
struct EmitterShape {
    enum class Form {
        /// From a level disc of `Radius`, within `Angle` of straight up.
        Cone,
        /// Outwards from inside a ball of `Radius`, or from its upper half.
        Sphere,
        Hemisphere,
        /// Outwards from the rim of a level circle of `Radius`.
        Ring,
        /// Straight up from inside a box of `Size`.
        Box,
    };

    static void Describe(FieldTable<EmitterShape>& table);

    Ray Draw(Random& random) const;

    Form Kind = Form::Cone;
    float Radius = 0;

    /// In degrees.
    float Angle = 0;
    Vector3 Size{1};
};

}  // namespace Platform
