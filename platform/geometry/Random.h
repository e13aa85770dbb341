#pragma once

#include <cstdint>

#include "platform/geometry/Vector.h"

namespace Platform {

/// A small seedable generator for scenery and decoration; a seed gives the same draws on every
/// machine. The simulation has a generator of its own and never uses this one.
class Random {
public:
    explicit Random(uint64_t seed = 0) : m_state(seed) {}

    /// The generator shared by everything on the main thread that has none of its own.
    static Random& Global();

    void Seed(uint64_t seed) { m_state = seed; }

    uint32_t Next();

    /// From 0 up to, but not including, 1.
    float Value();

    float Range(float min, float max);

    /// `max` is never drawn, except that an empty range gives `min`.
    int Range(int min, int max);

    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();

private:
    uint64_t m_state;
};

/// Smooth noise from 0 to 1 with features about one unit wide; 0.5 at whole coordinates.
float PerlinNoise(float x, float y);

}  // namespace Platform
