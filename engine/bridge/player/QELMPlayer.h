#pragma once

#include <memory>
#include <optional>
#include <string>

#include "animation/AnimationModelCollection.h"
#include "engine/bridge/loading/LevelSource.h"
#include "engine/bridge/loading/SharedDataLoader.h"
#include "platform/ecs/World.h"
#include "platform/scene/SceneObject.h"

namespace QM_AnimationSystem {
class GpuAnimationManager;
class LineAnimationManager;
class ParticleManager;
}  // namespace QM_AnimationSystem

namespace QM_WeatherSystem {
class WeatherManager;
}

namespace QELM::Engine {

class CameraController;
class InputController;
class ScriptingSystem;
class UiManager;
class SelectionController;
class TerrainIo;

namespace Presentation {
class SoundManager;
}

/// The host of a battle. When its scene starts it gathers the scene's controllers, loads the level
/// step by step and puts the world into the frame loop; when the scene goes it takes all that down.
class QELMPlayer : public Platform::Component {
public:
    using LevelSource = Engine::LevelSource;

    static constexpr const char* SceneName = "LevelPlayer";
    static constexpr const char* DefaultLevel = "Campaign/World02/Level01";
    static constexpr const char* WorldName = "QELM Player";
    /// What a level's map is made from, beside its data.
    static constexpr const char* MapDescription = "Level.map.json";

    static inline std::optional<LevelSource>& OverridingLevelSource = Engine::OverridingLevelSource;

    static void Describe(Platform::FieldTable<QELMPlayer>& table);

    /// From its start until it is destroyed.
    static QELMPlayer* Instance() { return s_instance; }

    QELMPlayer();
    ~QELMPlayer() override;

    /// Null until the load has made it.
    Platform::Ecs::World* World() const { return m_world.get(); }

    /// The battle's HUD; null where the scene has none.
    UiManager* Hud() const;

    /// The load has ended for good without a battle; LoadingStatus says why.
    bool LoadFailed() const { return m_loadFailed; }

    /// Why the battle was stopped in the middle of a frame and taken out of the loop, since its
    /// content ran away; empty while it runs.
    const std::string& StopReason() const;

    /// Takes the world out of the frame loop, and leaves it as it is.
    void StopPlayerLoop();

    // The level to play when there is no overriding source.
    std::string Level = DefaultLevel;
    bool LoadLevelFromDisk = true;
    bool LoadLevelFromHttpServer = false;
    std::string HttpServerAddress;

    std::shared_ptr<QM_AnimationSystem::AnimationModelCollection> ResourceCollection;

    /// From 0 to about 1: wait for LoadComplete, not for this.
    float LoadingProgress = 0;
    std::string LoadingStatus;
    /// The first line of the reason that the load failed, for the loading page to show; empty
    /// while it has not.
    std::string LoadFailure;

    /// The world exists and the terrain stands.
    bool LoadComplete = false;

    /// While this is set, a loaded battle does not begin.
    bool BlockLoading = false;

    /// Gets the merged data before the catalogs do. It may be set until the modules are read.
    SharedDataLoader::DataFileHook OnDataFileLoaded;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void FindControllers();
    void CreateManagers();
    std::unique_ptr<SharedDataLoader> NewSharedDataLoader() const;
    /// The module of the level that is played.
    const std::string& LevelModule() const;

    Platform::Task LoadOrReportFailure();
    void ReportLoadFailure(const std::exception& error);
    Platform::Task LoadDataAndCreateWorld();
    /// Throws when a data file of the level could not be read, a module that it depends on is not
    /// there, or its map was never made. Less than that, such as the scenery, is only logged.
    void RequireWhatABattleNeeds() const;
    /// Whether the level has any of the files that are made from its map description.
    bool HasMapFiles() const;
    static Platform::Task InitSoclink();
    Platform::Task LoadTerrain();
    Platform::Task BuildTerrain();
    Platform::Task LoadWeather();
    Platform::Task LoadArt();
    void SetUpCameras() const;
    Platform::Task LoadPathfinding();
    void CreateWorld();
    void BeginBattle();
    void PlayLevelMusic();
    void CleanUpWorld();

    static inline Platform::Handle<QELMPlayer> s_instance;

    Platform::Handle<TerrainIo> m_terrainIo;
    Platform::Handle<QM_WeatherSystem::WeatherManager> m_weatherManager;
    Platform::Handle<QM_AnimationSystem::GpuAnimationManager> m_gpuAnimationManager;
    Platform::Handle<QM_AnimationSystem::ParticleManager> m_particleAnimationManager;
    Platform::Handle<QM_AnimationSystem::LineAnimationManager> m_beamAnimationManager;
    Platform::Handle<Presentation::SoundManager> m_soundManager;
    Platform::Handle<CameraController> m_cameraController;
    Platform::Handle<InputController> m_inputController;
    Platform::Handle<UiManager> m_uiManager;
    Platform::Handle<SelectionController> m_selectionController;

    /// Shared by the load task and the terrain task, which both end with this component.
    std::unique_ptr<SharedDataLoader> m_loader;
    std::unique_ptr<Platform::Ecs::World> m_world;
    std::unique_ptr<ScriptingSystem> m_scriptingSystem;
    bool m_terrainLoaded = false;
    /// Set when the terrain file asks for more than a map may hold.
    std::string m_terrainRefusal;
    bool m_loadFailed = false;
};

/// Makes the player, and everything that a battle scene holds, known to scene files.
void RegisterPlayerTypes();

}  // namespace QELM::Engine
