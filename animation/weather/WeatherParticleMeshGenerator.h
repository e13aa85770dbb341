#pragma once

#include <memory>
#include <vector>

#include "platform/render/particles/ParticleSystem.h"

namespace QM_WeatherSystem {

enum class MeshType { Rain = 0, Snow = 1, Ripple = 2 };

/// Makes each particle of the system beside it a whole field of drops, so that a few particles a
/// second fill the sky, and fades their emission in and out.
class WeatherParticleMeshGenerator : public Platform::Component {
public:
    static void Describe(Platform::FieldTable<WeatherParticleMeshGenerator>& table);

    /// Scatters the drops and hands their mesh to the particle system.
    void Init();

    // Both tasks run on whoever starts them. Times are seconds.

    /// Raises the emission from nothing to MaxParticleRate; the last step may go one beyond.
    Platform::Task GraduallyStart(float time);

    /// Lowers it from MaxParticleRate to nothing, waits, and deactivates the object.
    Platform::Task GraduallyStop(float time, float waitTimeToDeactive);

    QM_WeatherSystem::MeshType MeshType = QM_WeatherSystem::MeshType::Rain;

    /// Particles a second at full strength.
    int MaxParticleRate = 10;

    /// Drops lie up to this far from the origin in x and z.
    float RegionSize = 20;

    /// A drop's height, a flake's or ring's size, and how far their heights vary.
    float RainDropHight = 0.5f;

    /// Half the width of a drop's base.
    float RainDropWidth = 0.1f;
    int RainDropCount = 50;

    /// How long the weather manager lets this effect take to set in.
    float GradulTime = 10;

    std::shared_ptr<Platform::Mesh> RainMesh;
    bool IsInit = false;

private:
    void PlaceDrops();
    Platform::MeshData BuildMesh() const;
    void SetRate(float rate);

    Platform::Handle<Platform::ParticleSystem> m_particleSystem;
    std::vector<Platform::Vector3> m_rainDropLocations;
};

}  // namespace QM_WeatherSystem
