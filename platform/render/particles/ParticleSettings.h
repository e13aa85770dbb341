#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/particles/EmitterShape.h"
#include "platform/render/particles/Gradient.h"

namespace Platform {

/// How each particle is drawn.
enum class ParticleStyle {
    /// A square that faces the camera.
    Billboard,
    /// The same, drawn out along the particle's motion.
    Stretched,
    /// A square that lies level.
    Flat,
    /// The system's `ParticleMesh`, scaled by the particle's size and turned about its up axis.
    Mesh,
};

struct ParticleBurst {
    static void Describe(FieldTable<ParticleBurst>& table);

    /// Seconds into each run of the system.
    float Time = 0;
    int Count = 0;
};

/// What a template says about a particle system. Times are seconds and angles degrees. Each
/// Vector2 is a range, from which every particle draws a value of its own at birth.
struct ParticleSettings {
    /// One run, during which it emits.
    float Duration = 1;
    bool Looping = false;
    bool PlayOnEnable = true;
    float SimulationSpeed = 1;

    /// Particles in world space stay behind when the object moves.
    bool WorldSpace = false;
    int MaxParticles = 200;

    /// Particles a second.
    float EmissionRate = 0;
    std::vector<ParticleBurst> Bursts;
    EmitterShape Shape;

    Vector2 Lifetime{1};
    Vector2 StartSpeed{0};
    Vector2 StartSize{1};
    Vector2 StartRotation{0};

    /// Degrees a second.
    Vector2 Spin{0};
    Color StartColor = Color::White;

    /// Downward acceleration.
    float Gravity = 0;

    /// The share of its speed that a particle loses in a second, roughly.
    float Drag = 0;

    /// A steady drift on top of the particle's own motion.
    Vector3 Wind{0};

    // Factors of the start colour and start size.
    std::optional<Gradient> ColorOverLifetime;
    Curve SizeOverLifetime;

    ParticleStyle Style = ParticleStyle::Billboard;

    /// A stretched particle is longer by the way that it travels in this time.
    float StretchTime = 0.05f;
    std::shared_ptr<Mesh> ParticleMesh;
};

}  // namespace Platform
