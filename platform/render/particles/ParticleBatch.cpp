/*
 * Turns live particles into per-instance data for drawing: a world matrix, a colour and a vector
 * with life and variation, all at the same index. Fill rebuilds these arrays from the particles'
 * current state and takes each particle's axes from Orient according to the style. BoundsOf
 * separately estimates the space they cover, in the particles' own space rather than the world.
 */
#include "platform/render/particles/ParticleBatch.h"

namespace Platform {
namespace {

const PropertyName ColorName = "particleColor";
const PropertyName LifeName = "particleLife";

/// The axes of the quad or mesh in the world, one unit long unless the style stretches them.
glm::mat3 Orient(const Particle& particle, const ParticleSettings& settings, const Matrix4& toWorld,
                 const glm::mat3& eye, float size) {
    // Turns the quad within its own plane; standing on the right of a product, it applies before
    // the quad is laid flat or faced to the eye.
    const glm::mat3 roll = glm::mat3_cast(AngleAxis(particle.Rotation, Direction::Back));
    switch (settings.Style) {
        case ParticleStyle::Flat:
            return glm::mat3(Direction::Right, Direction::Forward, Direction::Down) * roll;
        case ParticleStyle::Mesh:
            return glm::mat3_cast(RotationOf(toWorld) *
                                  AngleAxis(particle.Rotation, Direction::Up));
        case ParticleStyle::Stretched: {
            const Vector3 velocity = TransformVector(toWorld, particle.Velocity + settings.Wind);
            const Vector3 across = Normalized(Cross(velocity, eye[2]));
            // A velocity of zero or straight along the view leaves no direction across, and the
            // size is a divisor below; such a particle simply faces the eye.
            if (across == Vector3(0) || size <= 0) {
                return eye;
            }
            // Fill multiplies by the size afterwards, so the stretch comes out independent of it:
            // size 0.5, speed 10 and a StretchTime of 0.1 give 3, and then 1.5, which is 0.5 plus
            // 1.
            const float length = 1 + Length(velocity) * settings.StretchTime / size;
            return {across, Cross(eye[2], across) * length, eye[2]};
        }
        case ParticleStyle::Billboard: break;
    }
    return eye * roll;
}

}  // namespace

Bounds ParticleBatch::BoundsOf(std::span<const Particle> particles,
                               const ParticleSettings& settings) {
    if (particles.empty()) {
        return {};
    }
    float reach = 0;
    if (const Mesh* mesh = MeshFor(settings)) {
        // Distance to the centre plus the half-diagonal covers the mesh however it is turned about
        // its origin.
        reach = Length(mesh->LocalBounds().Center()) + Length(mesh->LocalBounds().Extents());
    }
    const Curve& growth = settings.SizeOverLifetime;
    // Straight lines between keys never rise above the highest key, so that key bounds the growth
    // at any age.
    reach *= growth.empty() ? 1 : std::ranges::max(growth, {}, &Vector2::y).y;
    const float stretch = settings.Style == ParticleStyle::Stretched ? settings.StretchTime : 0;

    Bounds bounds{particles.front().Position, particles.front().Position};
    for (const Particle& particle : particles) {
        const Vector3 margin =
            reach * particle.StartSize + glm::abs(particle.Velocity + settings.Wind) * stretch;
        bounds.Encapsulate(Bounds{particle.Position - margin, particle.Position + margin});
    }
    return bounds;
}

// Null when the style is Mesh and no mesh is set; BoundsOf then counts no reach.
const Mesh* ParticleBatch::MeshFor(const ParticleSettings& settings) {
    return (settings.Style == ParticleStyle::Mesh ? settings.ParticleMesh : Mesh::Quad()).get();
}

void ParticleBatch::Fill(std::span<const Particle> particles, const ParticleSettings& settings,
                         const Matrix4& toWorld, const Matrix4& eyeToWorld) {
    m_matrices.clear();
    m_colors.clear();
    m_lives.clear();
    // Only the x scale counts, so sizes do not follow a different scale along y or z.
    const float scale = ScaleOf(toWorld).x;
    const glm::mat3 eye(eyeToWorld);
    for (const Particle& particle : particles) {
        // Lifetime must be above zero; an age of 1 in a lifetime of 4 gives 0.25.
        const float life = particle.Age / particle.Lifetime;
        const float size = particle.StartSize * Evaluate(settings.SizeOverLifetime, life) * scale;
        Matrix4& matrix =
            m_matrices.emplace_back(Orient(particle, settings, toWorld, eye, size) * size);
        // The orientation fills only the upper 3 by 3 part, so the position goes in separately,
        // unaffected by the size.
        matrix[3] = toWorld * Vector4(particle.Position, 1);

        const auto& fade = settings.ColorOverLifetime;
        m_colors.push_back(
            (fade ? particle.StartColor * fade->Evaluate(life) : particle.StartColor).ToVector());
        m_lives.emplace_back(life, particle.Variation, 0, 0);
    }
    m_block.SetVectorArray(ColorName, m_colors);
    m_block.SetVectorArray(LifeName, m_lives);
}

}  // namespace Platform
