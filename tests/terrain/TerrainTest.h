/*
 * Lets terrain tests load a height map into a scene and measure what comes out. LoadTiles builds
 * the map, after which GroundAt probes the result with a ray. AreaFromAbove and IsNear need no
 * scene: they judge plain mesh data and vectors.
 */
#pragma once

#include "platform/physics/Physics.h"
#include "terrain/TerrainIo.h"
#include "terrain/tiles/TileMapGenerator.h"
#include "tests/support/SampleTerrain.h"
#include "tests/support/SceneTest.h"

namespace Tests {

class TerrainTest : public SceneTest {
protected:
    TerrainTest() { QELM::Engine::RegisterTerrainTypes(); }

    static TileSystem::TileMapGenerator& LoadTiles(
        const QM::TerrainData::TerrainDataContainer& terrain) {
        auto& map = Make<TileSystem::TileMapGenerator>();
        map.UnWrapAndApplyData(*terrain.TileMapData);
        return map;
    }

    /// Not a number where there is no ground.
    static float GroundAt(float x, float z) {
        // The ray starts at height 50, so ground higher than that is not found.
        const auto hit = Platform::CastRay({{x, 50, z}, Platform::Direction::Down});
        return hit ? hit->Point.y : NAN;
    }

    static const Platform::MeshData& MeshOf(std::string_view path) {
        const Platform::Handle object = Platform::SceneObject::Find(path);
        return object->GetComponent<Platform::MeshRenderer>()->SharedMesh()->Data();
    }
};

/// Of the triangles as seen from above; those that face down count against it.
inline float AreaFromAbove(const Platform::MeshData& mesh) {
    float area = 0;
    const auto indices = mesh.Indices();
    for (size_t i = 0; i < indices.size(); i += 3) {
        const Platform::Vector3& a = mesh.Positions.at(indices[i]);
        // The y of the cross product is twice the signed area on the ground plane, so a slope
        // counts like the flat square beneath it and an upright wall counts nothing.
        area += Platform::Cross(mesh.Positions.at(indices[i + 1]) - a,
                                mesh.Positions.at(indices[i + 2]) - a)
                    .y /
                2;
    }
    return area;
}

template <typename Vector>
testing::AssertionResult IsNear(const Vector& found, const Vector& expected) {
    // A distance that is not a number fails this comparison too, and so is reported as a failure.
    if (Platform::Distance(found, expected) < 1e-3f) {
        return testing::AssertionSuccess();
    }
    testing::AssertionResult failure = testing::AssertionFailure() << "it is";
    for (int i = 0; i < Vector::length(); ++i) {
        failure << ' ' << found[i];
    }
    return failure;
}

}  // namespace Tests
