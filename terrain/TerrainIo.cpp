/*
 * Loads a terrain into the scene, from an asset path or from JSON text, either within one call or
 * as a task spread over frames. A load first replaces the builder objects, then parses and checks
 * the data, runs the list of asset steps, builds tiles and roads, and finishes with water, way
 * points, units and batching. The builders are reached through handles, which test false once
 * their object is destroyed; the task uses this to notice that its map is gone. A failure during a
 * load goes to Abandon, which clears the map.
 */
#include "terrain/TerrainIo.h"

#include "animation/screen/PostEffects.h"
#include "animation/screen/ShadowCamera.h"
#include "engine/common/VexaUtil.h"
#include "platform/core/Errors.h"
#include "platform/core/JsonKeys.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/StaticBatch.h"
#include "terrain/TerrainFile.h"
#include "terrain/TerrainLimits.h"
#include "terrain/TerrainLoader.h"
#include "terrain/props/PropPlacementControl.h"
#include "terrain/roads/WayPointGenerator.h"
#include "terrain/tiles/TileMapGenerator.h"
#include "terrain/units/UnitPlacement.h"
#include "terrain/water/WaterManager.h"

namespace QELM::Engine {
namespace {

namespace Assets = Platform::Assets;
namespace Data = QM::TerrainData;
using Platform::Handle;
using Platform::SceneObject;
using Platform::Task;
using TileSystem::PropPlacementControl;

constexpr const char* DefaultLayerTextures[Data::LayerCount] = {
    "Assets/Bundles/Terrain/Textures/spring forest/tex_tile_grass_01.png",
    "Assets/Bundles/Terrain/Textures/spring forest/tex_tile_grass_02.png",
    "Assets/Bundles/Terrain/Textures/spring forest/tex_tile_grass_03.png",
    "Assets/Bundles/Terrain/Textures/spring forest/tex_tile_grass_03.png"};

// Takes down the whole object, not just the component. Null is skipped, so a reference that may be
// unset can be passed.
void DestroyOwner(const Platform::Component* component) {
    if (component) {
        Platform::DestroyNow(component->Owner());
    }
}

/// Destroys the builder's object, letting it first take down what it has made elsewhere.
template <typename Builder>
void Dismiss(Builder* builder) {
    // A builder from a list gathered earlier may have been destroyed along with another one's
    // object in the meantime.
    if (!builder || !builder->IsAlive()) {
        return;
    }
    // The choice is made at compile time because only these types have the methods called; an
    // ordinary if would not compile for the other builders.
    if constexpr (std::is_same_v<Builder, PropPlacementControl>) {
        builder->ResetProps();
    } else if constexpr (std::is_same_v<Builder, WaterMesh::WaterManager>) {
        builder->ResetManager();
    }
    DestroyOwner(builder);
}

// The lists are all gathered before the first builder is dismissed, as arguments are evaluated
// before the call. Later entries may thus be dead when their turn comes, which Dismiss checks for.
template <typename... Builders>
void DismissAllInScene() {
    const auto dismiss = [](const auto&... lists) {
        (std::ranges::for_each(lists, [](auto* builder) { Dismiss(builder); }), ...);
    };
    dismiss(SceneObject::FindComponents<Builders>()...);
}

template <typename Builder>
void Replace(Handle<Builder>& builder, const char* name, Platform::Transform& parent) {
    Dismiss(builder.Get());
    builder = SceneObject::Create(name, &parent).AddComponent<Builder>();
}

}  // namespace

void RegisterTerrainTypes() {
    Platform::RegisterRenderTypes();
    Platform::RegisterPhysicsTypes();
    Platform::RegisterTypes<TerrainIo, TerrainLoader, TileSystem::TileMapGenerator,
                            PropPlacementControl, TileSystem::BrushSetting,
                            RoadSystem::RoadGenerator, RoadSystem::WayPointGenerator,
                            WaterMesh::WaterManager, KXEditor::UnitPlacement>();
    // Serves the Assets::Load<TileSet> call in LoadTileSet by building the set from the JSON bytes
    // of the asset.
    Assets::RegisterLoader<TileSystem::TileSet>([](const Platform::AssetSource& source) {
        return std::make_shared<TileSystem::TileSet>(TileSystem::TileSet::FromJson(source.Bytes));
    });
}

// Lists the loads that take a path; those that take JSON text are left out.
void TerrainIo::Describe(Platform::FieldTable<TerrainIo>& table) {
    table.Field("UseStaticShadow", &TerrainIo::UseStaticShadow)
        .Field("UseImageEffect", &TerrainIo::UseImageEffect)
        .Method("LoadFile", &TerrainIo::LoadFile)
        .Method("LoadFileWithCoroutine", &TerrainIo::LoadFileWithCoroutine)
        .Method("ClearScene", &TerrainIo::ClearScene);
}

// This is a plain function and not a coroutine, so the old map is replaced during the call itself.
// The new builders therefore exist before the task takes its handle to the tile map.
Task TerrainIo::LoadFileFromJsonAsync(std::string json, bool loadMat) {
    PrepareForLoadFile();
    return LoadMatAndInitFromJson(std::move(json), loadMat);
}

void TerrainIo::LoadFileFromJson(std::string json, bool loadMat) {
    StartTask(LoadFileFromJsonAsync(std::move(json), loadMat));
}

// The previous map is already gone when this returns, before the new file has been read.
Platform::TaskHandle TerrainIo::LoadFileWithCoroutine(std::string path, bool loadMat) {
    PrepareForLoadFile();
    return StartTask(LoadMatAndInit(std::move(path), loadMat));
}

void TerrainIo::LoadFile(std::string path, bool loadMat) {
    LoadFileWithCoroutine(std::move(path), loadMat);
}

// Does its work without giving up control, so no frame can show the ground half built and nothing
// can take the map away between steps. That is why it neither hides the ground nor tests a handle.
void TerrainIo::LoadFileFromJsonSync(const std::string& json, bool loadMat) {
    PrepareForLoadFile();
    try {
        Parse(json, loadMat);
        for (const AssetStep& load : ListAssets(loadMat)) {
            load();
        }
        BuildGround();
        FinishMap();
        if (UseStaticShadow) {
            FindShadowCamera();
            m_shadowCamera->Refresh();
        }
        SetUpPostEffect();
    } catch (const std::exception& error) {
        Abandon(error);
    }
}

// The path is taken by value because the coroutine outlives the call: a reference could dangle
// after the first wait. Only the reading of the asset is guarded here, since the task awaited at
// the end handles its own errors.
Task TerrainIo::LoadMatAndInit(std::string path, bool loadMat) {
    co_await Platform::NextFrame();
    std::string json;
    try {
        const auto text = Assets::Load<Platform::TextAsset>(path);
        m_loadedAssets.push_back(text);
        json = text->Text();
    } catch (const std::exception& error) {
        Abandon(error);
        co_return;
    }
    Platform::Log::Info(json);
    Task load = LoadMatAndInitFromJson(std::move(json), loadMat);
    co_await std::move(load);
}

// Runs one asset step per frame to spread the cost. After each wait the handle has to be tested
// before any member is touched, because this component itself may be gone by then; the handle is a
// local copy and can still be asked.
Task TerrainIo::LoadMatAndInitFromJson(std::string json, bool loadMat) {
    // The task may run on another component. Whatever destroys this one, or clears its map, takes
    // the tile map with it, and the load ends there.
    const Handle<TileSystem::TileMapGenerator> map = TileMapGenerator;
    try {
        Parse(json, loadMat);
        for (const AssetStep& load : ListAssets(loadMat)) {
            co_await Platform::NextFrame();
            if (!map) {
                co_return;
            }
            load();
        }
        BuildGround();
        // Until the map is finished its tiles are drawn one by one, and without their water,
        // props or final materials: nobody should see that.
        ShowGround(false);

        // The tiles and roads are in place by now, and the import may take several frames, during
        // which the ground stays hidden.
        Task props = PropController->ImportIntoEditor(*TerrainData->PropsData);
        co_await std::move(props);
        if (!map) {
            co_return;
        }
        VexaUtil::LogTiming(" Imported props");
        FinishMap();

        if (UseStaticShadow) {
            FindShadowCamera();
            co_await Platform::NextFrame();
            if (!map) {
                co_return;
            }
            m_shadowCamera->Refresh();
        }
        SetUpPostEffect();
    } catch (const std::exception& error) {
        // If another load has replaced the map meanwhile, this one's error must not clear the new
        // map.
        if (map) {
            Abandon(error);
        }
    }
}

// The common end of a failed load. Errors other than the too-large kinds leave Refusal as it is,
// so the reason that LoadTileSet has stored survives.
void TerrainIo::Abandon(const std::exception& error) {
    Platform::Log::Error("Cannot load the terrain: {}", error.what());
    // A file too large to be read, or a picture too large to unpack, is the level maker's to hear
    // of too: the level would otherwise be played on a ground other than the one made for it.
    if (dynamic_cast<const Data::Limits::OverLimitError*>(&error) ||
        dynamic_cast<const Platform::TooLargeError*>(&error) ||
        dynamic_cast<const Platform::UnpacksTooLargeError*>(&error)) {
        Refusal = error.what();
    }
    // The map that the variants were made for is gone, and no new one has come.
    Materials.clear();
    // This also resets LastLoadedJsonFile, so a failed load does not leave its text behind as the
    // last one loaded.
    ClearScene();
}

// Clears what the previous load left before anything can throw, so an old Refusal is not taken for
// this file's. When it returns, the sections that the later steps dereference are known to be
// present.
void TerrainIo::Parse(const std::string& json, bool loadMat) {
    LastLoadedJsonFile = json;
    Refusal.clear();
    // Parsed, a file takes many times its size; so a grid far too big is refused before that.
    if (json.size() > Data::Limits::MostBytes) {
        // Shifting by 20 turns bytes into whole MiB: 8388608 >> 20 is 8.
        throw Data::Limits::OverLimitError(
            fmt::format("the file is {} bytes, but a terrain file may be at most {} MiB",
                        json.size(), Data::Limits::MostBytes >> 20));
    }
    // ListMaterials gives an empty optional path no step, so without this a map that has no effect
    // material would keep the previous map's.
    m_postEffectMaterial = nullptr;
    VexaUtil::LogTiming("Before parse terrain json");
    TerrainData = std::make_shared<Data::TerrainDataContainer>(Data::TerrainFile::Read(json));
    VexaUtil::LogTiming("After parse terrain json");
    // Searches the text, because the mapped container can no longer show that a key was repeated.
    // A repeated key is logged and does not stop the load.
    for (const Platform::KeyWrittenTwice& key : Platform::KeysWrittenTwice(json)) {
        Platform::Log::Slip("Terrain.json: {}", key.Text());
    }
    Data::TerrainFile::Check(*TerrainData, loadMat);
}

// Loads nothing itself but returns the work as closures, so that one caller can run them a frame
// apart and the other all at once. They hold this and pointers into the builders, and must not run
// once the map is gone.
std::vector<TerrainIo::AssetStep> TerrainIo::ListAssets(bool loadMat) {
    std::vector<AssetStep> steps;
    if (TerrainData->TileSetSetting) {
        for (const std::string& address : TerrainData->TileSetSetting->TileSetPaths) {
            steps.emplace_back([this, address] { LoadTileSet(address); });
        }
    }
    if (loadMat) {
        ListMaterials(steps);
    }
    return steps;
}

// Sets are appended in the order of TileSetPaths, with their dictionaries at the same positions.
// Passing over one that failed would shift the sets after it.
void TerrainIo::LoadTileSet(const std::string& address) {
    try {
        const auto tileSet = Assets::Load<TileSystem::TileSet>(address);
        m_loadedAssets.push_back(tileSet);
        TileMapGenerator->tileSets.push_back(tileSet);
        TileMapGenerator->tileSetDicts.push_back(
            TileSystem::MeshDataGenerator::GetTileSetDict(*tileSet));
    } catch (const Platform::Error& error) {
        // Without the set its slopes would be missing, and the level played on open ground
        // rather than on the map that was made for it.
        const std::string_view reason = error.what();
        // Puts the address in front unless the message already starts with it, so it is not named
        // twice.
        Refusal = reason.starts_with(address) ? std::string(reason)
                                              : fmt::format("{}: {}", address, reason);
        // Thrown on so that the load ends in Abandon.
        throw Platform::FormatError(Refusal);
    }
}

// Needs MatSetting and LayerTexturePaths, which Check guarantees only when it was told that
// materials are wanted.
void TerrainIo::ListMaterials(std::vector<AssetStep>& steps) {
    const Data::MaterialSetting& paths = *TerrainData->MatSetting;
    const struct {
        const std::string& Address;
        std::shared_ptr<Platform::Material>* Slot;
        bool IsOptional;
    } materials[] = {{paths.TileMatPath, &TileMapGenerator->tileMat, false},
                     {paths.FiMatPath, &TileMapGenerator->fiMat, false},
                     {paths.RoadPavMatPath, &RoadGenerator->BodyMaterial, false},
                     {paths.RoadBorderMatPath, &RoadGenerator->BorderMaterial, false},
                     {paths.RoadSecondBorderMatPath, &RoadGenerator->SecondBorderMaterial, true},
                     {paths.WaterMaterialPath, &WaterManager->WaterMaterial, true},
                     {paths.PostEffectMatPath, &m_postEffectMaterial, true}};
    for (const auto& material : materials) {
        // An optional material with an empty path leaves its slot alone, while a mandatory one
        // gets its step in any case.
        if (!material.Address.empty() || !material.IsOptional) {
            // Address and slot are copied, as the table they come from ends with this function
            // while the step runs later.
            steps.emplace_back([address = material.Address, slot = material.Slot] {
                *slot = Assets::Load<Platform::Material>(address);
            });
        }
    }
    for (size_t layer = 0; layer < paths.LayerTexturePaths->size(); ++layer) {
        const std::string& entry = (*paths.LayerTexturePaths)[layer];
        // The choice between a literal and a string yields a new std::string, so the step owns its
        // address. A list shorter than LayerCount gives the remaining layers no step.
        steps.emplace_back(
            [this, layer, address = entry.empty() ? DefaultLayerTextures[layer] : entry] {
                TileMapGenerator->Layers[layer] = Assets::Load<Platform::Texture>(address);
                m_loadedAssets.push_back(TileMapGenerator->Layers[layer]);
            });
    }
}

// Tiles come first because the roads are draped on them by casting rays. The road section is
// passed on as an optional, so the builder is called even when it is missing.
void TerrainIo::BuildGround() {
    TileMapGenerator->UnWrapAndApplyData(*TerrainData->TileMapData);
    VexaUtil::LogTiming("Finish import tiles");
    RoadGenerator->UnwrapAndApplyData(TerrainData->RoadData);
    VexaUtil::LogTiming("Applied road data");
}

// The order is part of the work: the water needs the ground's colliders, which are removed further
// down, and the way points take their nodes from the roads built earlier.
void TerrainIo::FinishMap() {
    WaterManager->UnwrapAndApplyData(TerrainData->WaterData);
    VexaUtil::LogTiming("Imported water");
    WayPointGenerator->UnwrapAndApplyData(TerrainData->WaypointsData);
    // The generator has to be handed over before the next call reads nodes from it.
    WayPointGenerator->ReloadRoadGenerator(RoadGenerator);
    WayPointGenerator->GetNodesFromRoad();
    UnitPlacementManager->UnwrapAndApplyData(TerrainData->UnitsData);
    VexaUtil::LogTiming("Imported units");

    TileSystem::TileMapGenerator& map = *TileMapGenerator;
    // Null when the map was loaded without materials.
    if (map.tileMat) {
        map.SetVariantKeywords(*map.tileMat, map.MaterialVariantCount - 1);
    }
    Materials = map.PostLoading();

    // Roads and water have been draped, and nothing else casts rays at the ground.
    SceneObject& ground = map.terrainGroup->Owner();
    for (Platform::MeshCollider* collider :
         ground.GetComponentsInChildren<Platform::MeshCollider>()) {
        Platform::Destroy(collider);
    }
    ShowGround(true);
    Platform::StaticBatch::Combine(ground);
    VexaUtil::LogTiming("Batching something");
}

// Switches only the renderers that exist at the time of the call. Colliders keep working, which
// the water relies on, as it is draped while the ground is still hidden.
void TerrainIo::ShowGround(bool shown) {
    for (SceneObject* part : {&TileMapGenerator->terrainGroup->Owner(), &RoadGenerator->Owner()}) {
        for (Platform::MeshRenderer* renderer :
             part->GetComponentsInChildren<Platform::MeshRenderer>()) {
            renderer->SetEnabled(shown);
        }
    }
}

// Takes a shadow camera found anywhere in the scene, and creates one under this object only if
// there is none. Init runs for a new one alone; the callers refresh it in both cases.
void TerrainIo::FindShadowCamera() {
    m_shadowCamera = SceneObject::FindComponent<ShadowCamera>();
    if (!m_shadowCamera) {
        m_shadowCamera =
            SceneObject::Create("shadowCam", &GetTransform()).AddComponent<ShadowCamera>();
        m_shadowCamera->Init();
    }
}

// Does nothing without a main camera. If the map has no effect material, the component is still
// added or found, but its material is left alone.
void TerrainIo::SetUpPostEffect() {
    Platform::Camera* camera = Platform::Camera::Main();
    if (!UseImageEffect || !camera) {
        return;
    }
    m_postEffects = camera->Owner().GetOrAddComponent<PostEffects>();
    if (!m_postEffectMaterial) {
        return;
    }
    m_postEffects->postEffectMat = m_postEffectMaterial;

    // A new component has just asked for its default material. The map's own is to win over it.
    Assets::Defer([effects = m_postEffects, material = m_postEffectMaterial] {
        // The camera may have gone before the deferred call runs. The closure holds its own copies
        // and not this, so it does not depend on the loader either.
        if (effects) {
            effects->postEffectMat = material;
        }
    });
}

// Has to run before a load is parsed or listed, since the asset steps write into the new builders.
// The water is linked last, when both objects exist.
void TerrainIo::PrepareForLoadFile() {
    ClearCurrentSceneHierachy();
    Replace(TileMapGenerator, "TileMapGenerator", GetTransform());
    Replace(RoadGenerator, "RoadGenerator", GetTransform());
    Replace(PropController, "PropPlacementController", GetTransform());
    Replace(WaterManager, "WaterManager", GetTransform());
    Replace(WayPointGenerator, "WayPointMananger", GetTransform());
    Replace(UnitPlacementManager, "UnitPlacementManager", GetTransform());
    WaterManager->SetTileMap(TileMapGenerator);
}

// Clears builders in the whole scene and not just the ones held here, so it also ends the map of
// another loader.
void TerrainIo::ClearCurrentSceneHierachy() {
    LastLoadedJsonFile.reset();
    DismissAllInScene<TileSystem::TileMapGenerator, RoadSystem::RoadGenerator, PropPlacementControl,
                      WaterMesh::WaterManager, RoadSystem::WayPointGenerator,
                      KXEditor::UnitPlacement>();
    DestroyOwner(m_shadowCamera);
}

// Takes down only what this loader holds. Handles whose objects are already gone are skipped, so
// it can follow a load that failed at an early step.
void TerrainIo::ClearScene() {
    LastLoadedJsonFile.reset();
    if (TileMapGenerator) {
        Platform::Log::Info("DestoryingTiles..");
        DestroyOwner(TileMapGenerator);
    }
    DestroyOwner(RoadGenerator);
    if (PropPlacementControl* props = PropController) {
        props->ClearProps();
        DestroyOwner(props);
        DestroyOwner(props->PropInstanceGroup);
        DestroyOwner(props->PropInstanceGroupDynamic);
    }
    // A load that failed before its props never took over the groups of the map before.
    for (const char* group : {"PropsGroup", "DynamicPropsGroup"}) {
        DestroyOwner(GetTransform().Find(group));
    }
    Dismiss(WaterManager.Get());
    if (WayPointGenerator) {
        WayPointGenerator->Init();
        DestroyOwner(WayPointGenerator);
    }
    if (UnitPlacementManager) {
        UnitPlacementManager->Init();
        DestroyOwner(UnitPlacementManager);
    }
    DestroyOwner(m_shadowCamera);
}

// Destroying the tile map here also stops a load still under way, which finds its handle empty
// after its next wait.
void TerrainIo::OnDestroy() {
    Platform::Log::Info("Destroy Terrain IO");
    Materials.clear();
    m_loadedAssets.clear();
    ClearScene();
}

}  // namespace QELM::Engine
