#pragma once

#include "terrain/TerrainData.h"
#include "terrain/water/WaterGenerator.h"

namespace WaterMesh {

/// The bodies of water on a map, each on a child object. Entry i of each of the three lists belongs
/// to body i; a call with an index off them does nothing.
class WaterManager : public Platform::Component {
public:
    static void Describe(Platform::FieldTable<WaterManager>& table);

    void SetTileMap(TileSystem::TileMapGenerator* tilemap);

    /// Destroys every body and forgets its level.
    void ResetManager();
    bool IsInit() const { return _isInit; }

    /// Without a section nothing changes.
    void UnwrapAndApplyData(const std::optional<QM::TerrainData::WaterDataContainer>& waterData);
    QM::TerrainData::WaterDataContainer WrapData() const;

    /// Makes every body anew from its level and pick location. Throws an OverLimitError, before
    /// it lays the mesh of the body that would take them past the bound, when the bodies together
    /// span more tiles than a map's water may.
    void RegenerateAllWater();

    /// Floods every body, without making its mesh, and returns the tiles that they span together.
    int SpannedTiles();

    /// Adds a body that has no mesh yet and, with `addWaterLevel`, its entries in the other lists.
    void AddWater(float waterLevel, bool addWaterLevel);
    void DeleteWater(int index);

    void SelectCurrentWater(int index);
    /// Floods the selected body from this column and row.
    void GenerateCurrentWater(Platform::Vector2 clickPoint);
    void RemoveCurrentSelectWater();

    void ShowSelectedGizmo(int index) { SetGizmoShown(index, true); }
    void HideSelectedGizmo(int index) { SetGizmoShown(index, false); }

    /// For the editor to call when it has changed a field.
    void OnValidate() { isNeedRegenerate |= _isInit; }
    void CheckAndPerformRegenerate();

    std::vector<Platform::Handle<WaterGenerator>> waterList;
    QM::TerrainData::SharedList<float> waterLevels = std::make_shared<std::vector<float>>();
    std::vector<Platform::Vector2> pickLocation;

    /// Without one, each body loads the default.
    std::shared_ptr<Platform::Material> WaterMaterial;

    Platform::Handle<WaterGenerator> currentWater;
    int currentSelectedId = 0;
    bool isNeedRegenerate = false;

private:
    bool HasBody(int index) const;
    void DestroyBodies();
    void SetGizmoShown(int index, bool shown);

    Platform::Handle<TileSystem::TileMapGenerator> m_tilemap;
    bool _isInit = false;
};

}  // namespace WaterMesh
