#pragma once

#include <unordered_set>

#include "platform/render/MeshRenderer.h"
#include "terrain/water/QuadTreeMesh.h"

namespace TileSystem {
class TileMapGenerator;
}

namespace WaterMesh {

/// One body of water. It works in grid units, so the map must have tiles of size 1 and stand at the
/// origin, and it sounds its depth against the terrain's colliders.
class WaterGenerator : public Platform::Component {
public:
    /// In control points.
    struct Region {
        Platform::Vector2Int Min;
        Platform::Vector2Int Max;
    };

    static void Describe(Platform::FieldTable<WaterGenerator>& table);

    /// Without a material it loads the default one, which arrives some frames later.
    void Init(std::shared_ptr<Platform::Material> mat);

    /// Floods, from the given column and row, all the ground below the surface that is no border.
    /// Does nothing without a tile map.
    void GenerateWaterMesh(Platform::Vector2 controlPtLoc);

    // The same in two halves: the flood, which is cheap, and the mesh over its region, which
    // costs a few hundred vertices and rays for each tile that the region spans. Spread returns
    // that number of tiles.
    int Spread(Platform::Vector2 controlPtLoc);
    void BuildMesh();

    /// Drops the mesh.
    void Destroy();

    void SetTileMap(TileSystem::TileMapGenerator* tilemap);

    float waterLevel = -0.5f;
    std::shared_ptr<Platform::Material> Mat;
    Platform::Handle<Platform::MeshRenderer> meshRender;

    /// What the last flood covered, and the vertices laid over it.
    std::unordered_set<int> usedTileIds;
    Region region;
    Grid<Vertex> vts;

    bool isInit = false;
    bool showGizmo = false;

protected:
    void OnDestroy() override { Destroy(); }

private:
    void Flood(Platform::Vector2Int start);
    void Cover(Platform::Vector2Int point);
    void LayOutVertices();
    void SoundTile(Platform::Vector2Int tile);

    Platform::Handle<TileSystem::TileMapGenerator> m_tilemap;
};

}  // namespace WaterMesh
