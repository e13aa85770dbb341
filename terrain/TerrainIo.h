#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace Platform {
class Material;
}
namespace QM::TerrainData {
struct TerrainDataContainer;
}
namespace TileSystem {
class PropPlacementControl;
class TileMapGenerator;
}  // namespace TileSystem
namespace RoadSystem {
class RoadGenerator;
class WayPointGenerator;
}  // namespace RoadSystem
namespace WaterMesh {
class WaterManager;
}
namespace QELM::KXEditor {
class UnitPlacement;
}

namespace QELM::Engine {

class PostEffects;
class ShadowCamera;

/// Turns the text of a terrain file into the visible map. Every load replaces the six builders,
/// which live on child objects, so a loader runs one load at a time.
///
/// A load never throws. A file that is malformed, or that names an asset which cannot be had, is
/// one error in the log: the task ends as usual and leaves no map.
class TerrainIo : public Platform::Component {
public:
    static void Describe(Platform::FieldTable<TerrainIo>& table);

    /// Prepares, and returns the load for the caller to run. `loadMat` asks for the materials and
    /// layer textures too.
    Platform::Task LoadFileFromJsonAsync(std::string json, bool loadMat);

    /// Prepares, and runs the load on this component.
    void LoadFileFromJson(std::string json, bool loadMat);

    /// Builds everything but the props within the call.
    void LoadFileFromJsonSync(const std::string& json, bool loadMat);

    /// Prepares, and runs the load of the text asset at `path` on this component.
    Platform::TaskHandle LoadFileWithCoroutine(std::string path, bool loadMat);
    void LoadFile(std::string path, bool loadMat);

    /// Clears the scene of builders, whoever made them, and makes six new ones.
    void PrepareForLoadFile();

    /// Takes the built map down.
    void ClearScene();

    bool UseStaticShadow = true;
    bool UseImageEffect = true;

    Platform::Handle<TileSystem::TileMapGenerator> TileMapGenerator;
    Platform::Handle<RoadSystem::RoadGenerator> RoadGenerator;
    Platform::Handle<TileSystem::PropPlacementControl> PropController;
    Platform::Handle<WaterMesh::WaterManager> WaterManager;
    Platform::Handle<RoadSystem::WayPointGenerator> WayPointGenerator;
    Platform::Handle<KXEditor::UnitPlacement> UnitPlacementManager;

    /// The file that was parsed last.
    std::shared_ptr<QM::TerrainData::TerrainDataContainer> TerrainData;

    /// The variants of the tile material.
    std::vector<std::shared_ptr<Platform::Material>> Materials;

    /// The text of the load that was started last; none after a clear or a failed load.
    std::optional<std::string> LastLoadedJsonFile;

    /// Why the last load refused its file as larger than a terrain may be, or could not read a
    /// tile set that it names; empty otherwise. A level player does not fight a battle on such a
    /// map.
    std::string Refusal;

protected:
    void OnDestroy() override;

private:
    /// Loads one asset and hands it to its builder.
    using AssetStep = std::function<void()>;

    Platform::Task LoadMatAndInit(std::string path, bool loadMat);
    Platform::Task LoadMatAndInitFromJson(std::string json, bool loadMat);

    void ClearCurrentSceneHierachy();
    void Parse(const std::string& json, bool loadMat);
    std::vector<AssetStep> ListAssets(bool loadMat);
    void ListMaterials(std::vector<AssetStep>& steps);
    void LoadTileSet(const std::string& address);
    void BuildGround();
    void FinishMap();
    void ShowGround(bool shown);
    void FindShadowCamera();
    void SetUpPostEffect();
    void Abandon(const std::exception& error);

    Platform::Handle<ShadowCamera> m_shadowCamera;
    Platform::Handle<PostEffects> m_postEffects;
    std::shared_ptr<Platform::Material> m_postEffectMaterial;

    /// Kept loaded for as long as the loader lives.
    std::vector<std::shared_ptr<void>> m_loadedAssets;
};

/// Makes the terrain's components and the tile-set asset known. Calling it again does no harm.
void RegisterTerrainTypes();

}  // namespace QELM::Engine
