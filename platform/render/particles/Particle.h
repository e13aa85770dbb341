#pragma once

#include "platform/geometry/Color.h"
#include "platform/geometry/Vector.h"

namespace Platform {

/// One live particle, in the space in which its system simulates.
struct Particle {
    Vector3 Position;
    Vector3 Velocity;
    Color StartColor;
    float StartSize = 0;
    float Rotation = 0;
    float Spin = 0;
    float Age = 0;
    float Lifetime = 0;

    /// From 0 to 1, for shaders that vary the particles' looks.
    float Variation = 0;
};

}  // namespace Platform
