/*
 * Brings a level from its name to a running battle, in a coroutine that goes on from frame to
 * frame. OnStart finds the controllers, makes the managers and starts that load, where the stages
 * build on each other: merged data first, then weather and art, then the world made from them.
 * Terrain loads in a second task beside it, and the two meet through m_terrainLoaded and
 * m_terrainRefusal before the battle may begin. Errors that end the load go to ReportLoadFailure,
 * which keeps the texts to show. OnDestroy stops the tasks before it takes the world down.
 */
#include "engine/bridge/player/QELMPlayer.h"

#include "animation/AnimationTypes.h"
#include "animation/beams/LineAnimationManager.h"
#include "animation/effects/ParticleManager.h"
#include "animation/models/GpuAnimationManager.h"
#include "animation/screen/ScreenTypes.h"
#include "animation/weather/WeatherManager.h"
#include "animation/weather/WeatherTypes.h"
#include "engine/bridge/Bootstrap.h"
#include "engine/bridge/controls/CameraController.h"
#include "engine/bridge/controls/DebugToggle.h"
#include "engine/bridge/controls/InputController.h"
#include "engine/bridge/controls/SelectionController.h"
#include "engine/bridge/hud/UiManager.h"
#include "engine/bridge/loading/LevelMaps.h"
#include "engine/common/VexaUtil.h"
#include "engine/presentation/sound/SoundManager.h"
#include "engine/scripting/ScriptingSystem.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "engine/simulation/input/LocalInputSystem.h"
#include "platform/core/MemoryAccount.h"
#include "platform/core/Settings.h"
#include "platform/navigation/NavMesh.h"
#include "platform/scene/FrameLoop.h"
#include "platform/services/SocialSdk.h"
#include "terrain/TerrainIo.h"

namespace QELM::Engine {
namespace {

using Platform::SceneObject;
using Platform::Task;
using Platform::Navigation::NavMesh;

// Shares of the loading progress.
constexpr float LOADING_WEIGHT_MANAGERS = 0.05f;
// The shares add up to 1: 0.05 for the managers, 0.05 before the data, 0.3 each for data, art and
// terrain, and 0 for the world. Whoever changes one has to take the difference from another.
constexpr float LOADING_BEFORE_GAME_DATA = 0.05f;
constexpr float LOADING_WEIGHT_DATA = 0.3f;
constexpr float LOADING_ART_ASSETS = 0.3f;
constexpr float LOADING_TERRAIN = 0.3f;
constexpr float LOADING_WEIGHT_ECS = 0;

// Makes a "Terrain" object when the scene has none, so the caller gets a reference and has no null
// to check.
TerrainIo& FindTerrainIo() {
    TerrainIo* found = SceneObject::FindComponent<TerrainIo>();
    return found ? *found : SceneObject::Create("Terrain").AddComponent<TerrainIo>();
}

/// On the player's own object, or else anywhere in the scene.
template <typename T>
T* FindOrLog(const SceneObject& player, const char* complaint) {
    // The player's own component wins over others in the scene. Null is a possible result, which
    // is why later code checks m_uiManager and m_cameraController before it calls them.
    T* found = player.GetComponent<T>();
    found = found ? found : SceneObject::FindComponent<T>();
    if (!found) {
        Log::Error(complaint);
    }
    return found;
}

}  // namespace

void QELMPlayer::Describe(Platform::FieldTable<QELMPlayer>& table) {
    table.Field("Level", &QELMPlayer::Level)
        .Field("LoadLevelFromDisk", &QELMPlayer::LoadLevelFromDisk)
        .Field("LoadLevelFromHttpServer", &QELMPlayer::LoadLevelFromHttpServer)
        .Field("HttpServerAddress", &QELMPlayer::HttpServerAddress)
        .Field("ResourceCollection", &QELMPlayer::ResourceCollection)
        .Field("LoadingProgress", &QELMPlayer::LoadingProgress)
        .Field("LoadingStatus", &QELMPlayer::LoadingStatus)
        .Field("LoadFailure", &QELMPlayer::LoadFailure)
        .Field("LoadComplete", &QELMPlayer::LoadComplete)
        .Field("BlockLoading", &QELMPlayer::BlockLoading)
        .Property("LoadFailed", &QELMPlayer::LoadFailed)
        .StaticProperty("Instance", &QELMPlayer::Instance)
        .Method("StopPlayerLoop", &QELMPlayer::StopPlayerLoop);
}

QELMPlayer::QELMPlayer()
    : HttpServerAddress(Platform::Settings::Value("LEVEL_SERVER", "http://127.0.0.1:8000")) {}

// Defaulted here and not in the header, where ScriptingSystem is only declared: a unique_ptr needs
// the complete type to delete what it holds.
QELMPlayer::~QELMPlayer() = default;

void QELMPlayer::OnStart() {
    s_instance = this;
    FindControllers();
    CreateManagers();
    LoadComplete = false;
    // Set and not added to, so a start begins at 0.05 whatever stood there before; the later
    // stages add their shares to it.
    LoadingProgress = LOADING_WEIGHT_MANAGERS;
    StartTask(LoadOrReportFailure());
}

void QELMPlayer::FindControllers() {
    m_terrainIo = FindTerrainIo();
    m_weatherManager = QM_WeatherSystem::WeatherManager::FindOrCreate();
    m_cameraController = FindOrLog<CameraController>(
        Owner(), "Cannot find CameraController. It's required for QELMPlayer to take user inputs.");
    m_inputController = Owner().GetOrAddComponent<InputController>();
    m_inputController->CameraController = m_cameraController;
    m_uiManager =
        FindOrLog<UiManager>(Owner(), "Cannot find UiManager. UI functionality will be disabled.");
    m_selectionController =
        FindOrLog<SelectionController>(Owner(), "Cannot find SelectionController.");
}

void QELMPlayer::CreateManagers() {
    // A collection that was set beforehand is kept. The one made here ensures that the sound
    // manager and LoadArt, which both dereference the pointer, have something to read.
    if (!ResourceCollection) {
        ResourceCollection = std::make_shared<QM_AnimationSystem::AnimationModelCollection>();
    }
    m_gpuAnimationManager = Owner().GetOrAddComponent<QM_AnimationSystem::GpuAnimationManager>();
    m_gpuAnimationManager->Init();
    m_particleAnimationManager = Owner().GetOrAddComponent<QM_AnimationSystem::ParticleManager>();
    m_particleAnimationManager->Init();
    m_beamAnimationManager = Owner().GetOrAddComponent<QM_AnimationSystem::LineAnimationManager>();
    m_beamAnimationManager->Init();
    m_soundManager = Owner().GetOrAddComponent<Presentation::SoundManager>();
    m_soundManager->Init(*ResourceCollection);
}

std::unique_ptr<SharedDataLoader> QELMPlayer::NewSharedDataLoader() const {
    // An overriding source replaces all four of the player's own level fields at once, and only it
    // can bring modified modules. LevelModule chooses by the same test, so the map is made for the
    // level that is loaded.
    if (const auto& source = OverridingLevelSource) {
        return std::make_unique<SharedDataLoader>(
            source->Level, source->LoadLevelFromDisk, source->LoadLevelFromHttpServer,
            source->HttpServerAddress, source->ModifiedDataModules);
    }
    return std::make_unique<SharedDataLoader>(Level, LoadLevelFromDisk, LoadLevelFromHttpServer,
                                              HttpServerAddress);
}

Task QELMPlayer::LoadOrReportFailure() {
    // A failure in any stage that the load awaits surfaces here. The terrain task is started and
    // not awaited, so it has to catch its own.
    try {
        co_await LoadDataAndCreateWorld();
    } catch (const std::exception& error) {
        ReportLoadFailure(error);
    }
}

void QELMPlayer::ReportLoadFailure(const std::exception& error) {
    // An allocation that failed says nothing of what it was for; the account noted that.
    const std::string reason =
        dynamic_cast<const std::bad_alloc*>(&error)
            ? Platform::Memory::RefusalText(Platform::Memory::FailedWhileMaking())
            : error.what();
    LoadingStatus = fmt::format("The level could not be loaded. {}", reason);
    // Without a line break, find gives npos and substr keeps the whole text. "Bad file\nline 3"
    // becomes "Bad file" here, while LoadingStatus keeps both lines.
    LoadFailure = reason.substr(0, reason.find('\n'));
    Log::Write(Platform::LogLevel::Error, LoadingStatus, Log::KindOf(error));
    LoadComplete = false;
    m_loadFailed = true;
}

Task QELMPlayer::LoadDataAndCreateWorld() {
    // A failure of an earlier battle is that battle's; what this one holds is checked afresh.
    Platform::Memory::ClearFailure();
    VexaUtil::HackStowables();
    co_await InitSoclink();
    // A start straight into a level has made its map already, and is not kept a frame for it.
    if (LevelMaps* maps = LevelMaps::Current; maps && !maps->Made(LevelModule())) {
        LoadingStatus = "Making the level's map...";
        co_await maps->Make(LevelModule());
    }

    LoadingProgress += LOADING_BEFORE_GAME_DATA;
    LoadingStatus = "Loading game data...";
    VexaUtil::LogTiming("====> Load shared data");
    m_loader = NewSharedDataLoader();
    // The player's hook is looked up when the data arrives, not when this lambda is made, so it
    // can still be set while the modules are being read. Without a hook the data passes through
    // unchanged.
    m_loader->OnDataFileLoaded = [this](Proto::DataFile data) {
        return OnDataFileLoaded ? OnDataFileLoaded(std::move(data)) : std::move(data);
    };
    co_await m_loader->Load();
    // Each await costs a frame, so a level with its map is not kept waiting for this.
    if (!HasMapFiles()) {
        // HasLevelFile knows only files that were asked for. Without this request,
        // RequireWhatABattleNeeds would report the description as missing even where it exists.
        co_await m_loader->LookForLevelFile(MapDescription);
    }
    // Has to come after the loader has finished and before the costly stages, so that an
    // incomplete level ends the load before any art or terrain is read.
    RequireWhatABattleNeeds();
    LoadingProgress += LOADING_WEIGHT_DATA;

    // Runs beside the weather, art and pathfinding stages. It reads through m_loader, so the
    // loader has to stay in place until both tasks are done.
    StartTask(LoadTerrain());
    co_await LoadWeather();
    co_await LoadArt();
    VexaUtil::LogTiming("QELMPlayer progress is {}", LoadingProgress);
    SetUpCameras();
    co_await LoadPathfinding();
    CreateWorld();
    LoadingProgress += LOADING_WEIGHT_ECS;

    // The two tasks join here. Where LoadTerrain ends in ReportLoadFailure, m_terrainLoaded stays
    // false, so the load goes no further than this loop and LoadComplete is not set.
    while (!m_terrainLoaded) {
        co_await Platform::NextFrame();
    }
    // Thrown from this task and not from the terrain's, so that it takes the usual way through
    // LoadOrReportFailure.
    if (!m_terrainRefusal.empty()) {
        throw Platform::FormatError(m_terrainRefusal);
    }
    // Set before the wait on BlockLoading, so that whoever holds the battle back can see that the
    // level is ready and then clear the flag.
    LoadComplete = true;
    while (BlockLoading) {
        co_await Platform::NextFrame();
    }
    BeginBattle();
}

const std::string& QELMPlayer::LevelModule() const {
    return OverridingLevelSource ? OverridingLevelSource->Level : Level;
}

bool QELMPlayer::HasMapFiles() const {
    // One of the two is enough here; RequireWhatABattleNeeds later insists on both. The answer
    // means something only after the loader has asked for them.
    return m_loader->HasLevelFile("Waypoints.json") ||
           m_loader->HasLevelFile("GameEntityList.json");
}

void QELMPlayer::RequireWhatABattleNeeds() const {
    // The checks go from cause to effect: an unreadable data file or an absent module is named
    // before the map is looked at. Only the first entry of each list is reported, as the first
    // throw ends the load.
    if (const auto& unreadable = m_loader->UnreadableFiles(); !unreadable.empty()) {
        throw Platform::FormatError(unreadable.front());
    }
    if (const auto& missing = m_loader->MissingModules(); !missing.empty()) {
        throw Platform::IoError(missing.front());
    }
    // Both come with the map, which the build makes from the level's description. A map may well
    // have no lanes, or no units placed on it; but without the files it was never made.
    if (!HasMapFiles() && !m_loader->HasLevelFile(MapDescription)) {
        throw Platform::IoError(fmt::format(
            "Its map description is missing: there is no {} in {}/{}, to make its map from.",
            MapDescription, ModuleResolver::GameDataPrefix, m_loader->LevelName()));
    }
    // Being there is not enough, the file must also have parsed. A level with a good
    // Waypoints.json but no GameEntityList.json passes the check above and is stopped on the
    // second round.
    for (const char* file : {"Waypoints.json", "GameEntityList.json"}) {
        if (!m_loader->HasReadJson(file)) {
            throw Platform::IoError(
                fmt::format("It has no usable {}: has its map been made?", file));
        }
    }
}

Task QELMPlayer::InitSoclink() {
    Platform::SocialSdk& sdk = Platform::SocialSdk::Instance();
    if (sdk.IsInitialized()) {
        co_return;
    }
    // The flag is shared with the callback and not a plain local, because the task can be stopped
    // during the wait; a callback that comes later then still writes to live memory.
    const auto ready = std::make_shared<bool>(false);
    sdk.Init([ready] { *ready = true; });
    while (!*ready) {
        co_await Platform::NextFrame();
    }
}

Task QELMPlayer::LoadTerrain() {
    // A battle can be fought without its ground; but a ground too large to read is refused with
    // the level, as every other file of the level past its bound is.
    try {
        // The specific handlers must stand before the one for std::exception, which would
        // otherwise take their errors too and let the battle start without ground.
        co_await BuildTerrain();
    } catch (const Platform::TooLargeError& error) {
        ReportLoadFailure(error);
        co_return;
    } catch (const Platform::Memory::OutOfMemoryError& error) {
        ReportLoadFailure(error);
        co_return;
    } catch (const std::bad_alloc& error) {
        ReportLoadFailure(error);
        co_return;
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
    // Reached after an ordinary error as well, as the load waits for this flag whether or not
    // there is any ground.
    LoadingProgress += LOADING_TERRAIN;
    m_terrainLoaded = true;
}

Task QELMPlayer::BuildTerrain() {
    VexaUtil::LogTiming("====> Load terrain");
    m_terrainRefusal.clear();
    std::optional<std::string> text;
    // The bytes are copied into a string, since the view is only handed to the callback and the
    // text is needed after it. With no file, `text` stays empty.
    co_await m_loader->LoadTextData("Terrain.json", [&](std::string_view json) { text = json; });
    VexaUtil::LogTiming("====> Loaded Terrain.json");
    // The terrain component can outlast a battle, so replaying a level with identical text keeps
    // the ground that already stands.
    if (text == m_terrainIo->LastLoadedJsonFile) {
        VexaUtil::LogTiming("===> Skipped terrain because it's the same.");
    } else if (text) {
        co_await m_terrainIo->LoadFileFromJsonAsync(*text, true);
        // A faulty file leaves the battle without its ground; but one that asks for more than a
        // map may hold is the level maker's to hear of, as a map that cannot be baked is.
        if (!m_terrainIo->Refusal.empty()) {
            m_terrainRefusal = "Terrain.json: " + m_terrainIo->Refusal;
        }
    } else {
        // Without a file of its own, the level must not show the ground of the one before it.
        m_terrainIo->ClearScene();
    }
}

Task QELMPlayer::LoadWeather() {
    VexaUtil::LogTiming("===>Load weather");
    // Not a coroutine itself: it hands the weather manager's task straight to the caller to await.
    // A level without settings gets zeros and no rain, snow or cloud.
    if (const auto& weather = m_loader->SharedData->WeatherSettings) {
        return m_weatherManager->LoadDataAndInit(weather->time(), weather->weather(),
                                                 weather->has_rain(), weather->has_snow(),
                                                 weather->has_cloud());
    }
    Log::Info("Not find weather setting, use default");
    return m_weatherManager->LoadDataAndInit(0, 0, false, false, false);
}

Task QELMPlayer::LoadArt() {
    // Each of the four kinds adds 0.3 / 4 = 0.075 once its assets are in, so the whole stage adds
    // 0.3.
    constexpr float ShareOfAKind = LOADING_ART_ASSETS / 4;
    LoadingStatus = "Loading animations";
    SharedData& data = *m_loader->SharedData;
    const auto listOf = [&](const std::vector<std::string>& list) {
        return SharedData::NameList(ResourceCollection, &list);
    };
    data.GpuAnimationNames = listOf(ResourceCollection->GpuAnimationNameList);
    data.ParticleAnimationNames = listOf(ResourceCollection->ParticleNameList);
    data.BeamAnimationNames = listOf(ResourceCollection->BeamNameList);
    data.SoundNames = listOf(ResourceCollection->SoundNameList);

    SharedData::ResourceSets usedSets = data.CollectUsedResources();
    // Only names that the level's data uses are loaded. `available` serves the log alone: 12/300
    // means 12 names in use and 300 in the collection.
    const auto used = [&](ActorResourceType kind, const char* title, const auto& available) {
        const SharedData::NameSet& names = usedSets[kind];
        VexaUtil::LogTiming("====> Loading {} {}/{}", title, names.size(), available.size());
        return std::vector(names.begin(), names.end());
    };

    co_await m_gpuAnimationManager->ASyncLoadUnits(
        used(ActorResourceType::GpuAnimation, "gpu animations", *data.GpuAnimationNames));
    LoadingProgress += ShareOfAKind;
    LoadingStatus = "Loading particles";
    co_await m_particleAnimationManager->ASyncLoadUnits(used(
        ActorResourceType::ParticleAnimation, "particle animations", *data.ParticleAnimationNames));
    LoadingProgress += ShareOfAKind;
    co_await m_beamAnimationManager->ASyncLoadUnits(
        used(ActorResourceType::BeamAnimation, "beam animations", *data.BeamAnimationNames));
    LoadingProgress += ShareOfAKind;
    LoadingStatus = "Loading sound effects";
    co_await m_soundManager->AsyncLoadAssets(
        used(ActorResourceType::Sound, "sound assets", *data.SoundNames));
    LoadingProgress += ShareOfAKind;
}

void QELMPlayer::SetUpCameras() const {
    // Goes to each camera controller found in the scene, not just to the one in
    // m_cameraController.
    for (CameraController* camera : SceneObject::FindComponents<CameraController>()) {
        camera->LoadSettings(m_loader->SharedData->CameraSettings.value());
    }
}

Task QELMPlayer::LoadPathfinding() {
    VexaUtil::LogTiming("====> Load pathfinding");
    // Open ground, not the last level's mesh, is what a level without a usable file gets.
    NavMesh::SetActive(nullptr);
    return m_loader->LoadRawData("Pathfinding.bytes", [](std::string_view bytes) {
        try {
            // The mesh is parsed before it is made active, so bytes that throw a FormatError leave
            // the null set above in force.
            NavMesh::SetActive(std::make_shared<NavMesh>(NavMesh::FromBytes(bytes)));
        } catch (const Platform::FormatError& error) {
            Log::Error("Cannot use Pathfinding.bytes: {}", error.what());
        }
    });
}

void QELMPlayer::CreateWorld() {
    VexaUtil::LogTiming("====> Load ECS world");
    m_world =
        Bootstrap::CreateAndInitializeWorld(WorldName, m_loader->SharedData,
                                            {.GpuAnimationManager = m_gpuAnimationManager,
                                             .ParticleAnimationManager = m_particleAnimationManager,
                                             .BeamAnimationManager = m_beamAnimationManager,
                                             .SoundManager = m_soundManager,
                                             .UiManager = m_uiManager,
                                             .SelectionController = m_selectionController,
                                             .CameraController = m_cameraController});
    // This pointer leads into the world, so CleanUpWorld clears it before the world goes.
    m_inputController->LocalInputSystem = &m_world->GetExistingSystem<LocalInputSystem>();

    VexaUtil::LogTiming("====> Load scripting system");
    // The source is looked up anew for each key. With no overriding source, every key yields a
    // default Value.
    const DataContext context([](const std::string& key) {
        return OverridingLevelSource ? OverridingLevelSource->DataContext[key] : Platform::Value();
    });
    m_scriptingSystem = std::make_unique<ScriptingSystem>(
        *m_world, ScriptScene{m_uiManager, m_cameraController, context});
    // The action system gets a bare pointer, while m_scriptingSystem keeps the ownership.
    m_world->GetExistingSystem<ActionSystem>().SetScriptingSystem(m_scriptingSystem.get());

    VexaUtil::LogTiming("====> Hood up UIManager");
    if (m_uiManager) {
        m_uiManager->SetWorld(m_world.get());
        m_uiManager->SetScriptingSystem(m_scriptingSystem.get());
    }
}

void QELMPlayer::BeginBattle() {
    PlayLevelMusic();
    if (m_uiManager) {
        m_uiManager->ShowInGameUi();
    }
    // The lambda holds a bare pointer to the world. Once the simulation has stopped, it takes
    // itself out of the loop after that update, and the world stays in place for StopReason to be
    // read.
    Platform::FrameLoop::SetWorld([world = m_world.get()] {
        world->Update();
        if (world->SimulationGroup().Stopped()) {
            Platform::FrameLoop::SetWorld({});
        }
    });
    if (m_cameraController) {
        m_cameraController->SetLoadFinished(true);
    }
}

void QELMPlayer::PlayLevelMusic() {
    const auto& music = m_loader->SharedData->MusicSettings;
    // The tests run left to right, so music_names(0) is read only when the list has an entry. The
    // default track plays when there are no settings, no names, or when PlayMusic returns false
    // for the first name.
    if (!music || music->music_names().empty() ||
        !m_soundManager->PlayMusic(music->music_names(0), false)) {
        m_soundManager->PlayMusic(Platform::Settings::Value("BATTLE_MUSIC", "MusicBattle"), false);
    }
}

const std::string& QELMPlayer::StopReason() const {
    // Gives the returned reference something lasting to refer to while there is no world.
    static const std::string running;
    return m_world ? m_world->GetExistingSystem<ActionSystem>().Budget().Reason() : running;
}

UiManager* QELMPlayer::Hud() const {
    return m_uiManager.Get();
}

void QELMPlayer::StopPlayerLoop() {
    Platform::FrameLoop::SetWorld({});
}

void QELMPlayer::OnDestroy() {
    // Comes first, since a task that went on would use the managers, the loader and the world
    // during their teardown.
    StopAllTasks();
    if (m_world) {
        CleanUpWorld();
    }
    // Another player may have started since and put itself here; its entry must survive the end of
    // this one.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

void QELMPlayer::CleanUpWorld() {
    // The HUD, the input controller and the action system hold pointers that CreateWorld gave
    // them. These are cleared before the objects behind them are destroyed.
    if (m_uiManager) {
        m_uiManager->SetWorld(nullptr);
        m_uiManager->SetScriptingSystem(nullptr);
    }
    if (m_inputController) {
        m_inputController->LocalInputSystem = nullptr;
    }
    m_world->GetExistingSystem<ActionSystem>().SetScriptingSystem(nullptr);
    // Goes before the world, because it was built on a reference to it.
    m_scriptingSystem.reset();
    m_world.reset();
    StopPlayerLoop();
}

// A new component type that battle scenes hold has to be added here, or in one of the functions
// called, for scene files to know it.
void RegisterPlayerTypes() {
    QM_AnimationSystem::RegisterAnimationTypes();
    QM_WeatherSystem::RegisterWeatherTypes();
    RegisterHudTypes();
    RegisterScreenTypes();
    RegisterTerrainTypes();
    Platform::RegisterTypes<QELMPlayer, CameraController, DebugToggle, InputController,
                            SelectionController, Presentation::SoundManager>();
}

}  // namespace QELM::Engine
