/*
 * Builds one mesh out of many scattered drops, flakes or rings, gives it to a particle system as
 * the shape of its particles, and drives that system's emission rate. The first gradual start does
 * the building; later starts reuse the mesh. Both fades are tasks that change the rate once a
 * frame and check that the component still exists before they touch it.
 */
#include "animation/weather/WeatherParticleMeshGenerator.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace QM_WeatherSystem {
namespace {

namespace Direction = Platform::Direction;
using Platform::MeshData;
using Platform::Vector3;

void AddDrop(MeshData& mesh, const Vector3& base, float height, float halfWidth) {
    // Indices count from the vertices already there: with three to a drop, the third drop starts
    // at 6.
    const auto first = static_cast<uint32_t>(mesh.Positions.size());
    mesh.Positions.insert(mesh.Positions.end(),
                          {base + Direction::Up * height, base + Direction::Right * halfWidth,
                           base + Direction::Left * halfWidth});
    mesh.Indices().insert(mesh.Indices().end(), {first, first + 1, first + 2});
}

/// A square that reaches from the middle of one edge, `base`, in the direction `along`.
void AddSquare(MeshData& mesh, const Vector3& base, const Vector3& along, float size) {
    const auto first = static_cast<uint32_t>(mesh.Positions.size());
    const Vector3 far = base + along * size;
    const Vector3 right = Direction::Right * (size / 2);
    mesh.Positions.insert(mesh.Positions.end(),
                          {far + right, far - right, base + right, base - right});
    mesh.Uv0.insert(mesh.Uv0.end(), {{1, 1}, {0, 1}, {1, 0}, {0, 0}});
    // Corners 0 to 3 are far right, far left, base right and base left. The two triangles share
    // the diagonal from 1 to 2 and wind the same way, so the square faces one side.
    mesh.Indices().insert(mesh.Indices().end(),
                          {first, first + 2, first + 1, first + 3, first + 1, first + 2});
}

}  // namespace

void WeatherParticleMeshGenerator::Describe(
    Platform::FieldTable<WeatherParticleMeshGenerator>& table) {
    using Self = WeatherParticleMeshGenerator;
    table.Requires<Platform::ParticleSystem>()
        .Field("MeshType", &Self::MeshType)
        .Field("MaxParticleRate", &Self::MaxParticleRate)
        .Field("RegionSize", &Self::RegionSize)
        .Field("RainDropHight", &Self::RainDropHight)
        .Field("RainDropWidth", &Self::RainDropWidth)
        .Field("RainDropCount", &Self::RainDropCount)
        .Field("GradulTime", &Self::GradulTime);
}

// The places must be drawn before the mesh is built from them. Settings such as RainDropCount are
// read here only, so changing them later has no effect on the mesh until this runs again.
void WeatherParticleMeshGenerator::Init() {
    PlaceDrops();
    RainMesh = std::make_shared<Platform::Mesh>(BuildMesh());
    RainMesh->Name = Owner().Name();
    m_particleSystem = GetComponent<Platform::ParticleSystem>();
    m_particleSystem->Style = Platform::ParticleStyle::Mesh;
    m_particleSystem->ParticleMesh = RainMesh;
    IsInit = true;
}

Platform::Task WeatherParticleMeshGenerator::GraduallyStart(float time) {
    if (!IsInit) {
        Init();
    }
    const Platform::Handle self(this);
    for (float elapsed = 0; self && elapsed < time;) {
        elapsed += Platform::Time::DeltaTime();
        // Half a second into a 10-second start with a maximum of 10, this asks for 0.5, which
        // SetRate rounds up to 1.
        SetRate(elapsed * MaxParticleRate / time);
        co_await Platform::NextFrame();
    }
    co_await Platform::NextFrame();
}

Platform::Task WeatherParticleMeshGenerator::GraduallyStop(float time, float waitTimeToDeactive) {
    const Platform::Handle self(this);
    for (float elapsed = 0; self && elapsed < time;) {
        elapsed += Platform::Time::DeltaTime();
        // The last frame overshoots the fade; a rate below nothing means nothing.
        SetRate(std::max(0.0f, (1 - elapsed / time) * MaxParticleRate));
        co_await Platform::NextFrame();
    }
    // Emission has ended, but particles already in the air need the object active to finish their
    // way.
    co_await Platform::WaitSeconds(waitTimeToDeactive);
    if (self) {
        Owner().SetActive(false);
    }
    co_await Platform::NextFrame();
}

void WeatherParticleMeshGenerator::PlaceDrops() {
    Platform::Random& random = Platform::Random::Global();
    // Without this a second Init would add its drops to the old ones.
    m_rainDropLocations.clear();
    for (int i = 0; i < RainDropCount; ++i) {
        const float x = random.Range(-RegionSize, RegionSize);
        const float z = random.Range(-RegionSize, RegionSize);
        // Ripples all lie at height 0. Others are lifted by noise: a value of 0.6 with the default
        // height of 0.5 gives 0.3.
        const float lift = MeshType == MeshType::Ripple ? 0 : Platform::PerlinNoise(x, z);
        m_rainDropLocations.emplace_back(x, lift * RainDropHight, z);
    }
}

MeshData WeatherParticleMeshGenerator::BuildMesh() const {
    MeshData mesh;
    for (const Vector3& place : m_rainDropLocations) {
        switch (MeshType) {
            case MeshType::Rain: AddDrop(mesh, place, RainDropHight, RainDropWidth); break;
            case MeshType::Snow: AddSquare(mesh, place, Direction::Up, RainDropHight); break;
            // Rings lie flat, stretching forward from their place, while flakes stand upright.
            case MeshType::Ripple: AddSquare(mesh, place, Direction::Forward, RainDropHight); break;
        }
    }
    return mesh;
}

void WeatherParticleMeshGenerator::SetRate(float rate) {
    if (m_particleSystem) {
        // Rounding up keeps at least one particle a second while a fade is above zero, so even
        // 0.04 becomes 1. Before Init the handle is empty and the call does nothing.
        m_particleSystem->EmissionRate = std::ceil(rate);
    }
}

}  // namespace QM_WeatherSystem
