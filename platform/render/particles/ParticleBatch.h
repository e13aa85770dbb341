#pragma once

#include <span>
#include <vector>

#include "platform/render/PropertyBlock.h"
#include "platform/render/particles/Particle.h"
#include "platform/render/particles/ParticleSettings.h"

namespace Platform {

/// Turns particles into the instances of one draw. Shaders get "particleColor", and "particleLife":
/// the share of its life that the particle has behind it, and its variation.
class ParticleBatch {
public:
    /// The box around the particles, in the space that they are in.
    static Bounds BoundsOf(std::span<const Particle> particles, const ParticleSettings& settings);

    static const Mesh* MeshFor(const ParticleSettings& settings);

    void Fill(std::span<const Particle> particles, const ParticleSettings& settings,
              const Matrix4& toWorld, const Matrix4& eyeToWorld);

    std::span<const Matrix4> Matrices() const { return m_matrices; }
    const PropertyBlock& Block() const { return m_block; }

private:
    std::vector<Matrix4> m_matrices;
    std::vector<Vector4> m_colors;
    std::vector<Vector4> m_lives;
    PropertyBlock m_block;
};

}  // namespace Platform
