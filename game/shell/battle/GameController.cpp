/*
 * Passes the battle's events to the menu scripts' current Lua scene and acts itself where there is
 * none. OnStart links the controller to the HUD and hooks OnDataFileLoaded into the player, so
 * that scripts can change the battle's data as it loads. Restart, Quit, OnDefeated and OnVictory
 * all go through TellLuaScene, whose result tells the first two whether to fall back on LoadScene
 * or on ending the program.
 */
#include "game/shell/battle/GameController.h"

#include "engine/bridge/hud/UiManager.h"
#include "engine/bridge/player/QELMPlayer.h"
#include "engine/common/Build.h"
#include "engine/common/VexaUtil.h"
#include "game/shell/LuaCalls.h"
#include "game/shell/records/RecordView.h"
#include "game/shell/services/VelmorManager.h"
#include "platform/input/Input.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scenes.h"

namespace Scenes::LevelPlayer {
namespace {

using Platform::SceneObject;
using Platform::Lua::Ref;
using QELM::VexaUtil;
using QELM::TarnWick::BuildInfo;
using QELM::TarnWick::CallRequiredMethod;
using QELM::TarnWick::VelmorManager;

Ref CurrentLuaScene() {
    return VelmorManager::RequiredLuaEnv().Run("return SceneManager:GetInstance().current_scene");
}

template <typename T>
T& RequiredInScene() {
    T* found = SceneObject::FindComponent<T>(Platform::Inactive::Include);
    if (!found) {
        throw Platform::NullReferenceError("The battle scene has no " + Platform::TypeOf<T>().Name);
    }
    return *found;
}

}  // namespace

void GameController::Describe(Platform::FieldTable<GameController>& table) {
    table.Field("BuildInfo", &GameController::m_buildInfo)
        .StaticField("ExitToScene", &ExitToScene)
        .Method("Restart", &GameController::Restart)
        .Method("Quit", &GameController::Quit)
        .Method("OnDefeated", &GameController::OnDefeated)
        .Method("OnVictory", &GameController::OnVictory)
        .Method("LoadScene", &GameController::LoadScene)
        .Method("HasLuaSceneObject", &GameController::HasLuaSceneObject)
        .Method("GetLuaSceneObject", &GameController::GetLuaSceneObject);
}

void GameController::OnStart() {
    Platform::Input::SetTouchesActAsMouse(false);
    // A scene that sets no BuildInfo gets the defaults of a fresh one.
    const BuildInfo build = m_buildInfo ? *m_buildInfo : BuildInfo();
    QELM::Engine::Build::DisableDebugLog = build.Type == BuildInfo::BuildType::Release;
    m_hud = RequiredInScene<QELM::Engine::UiManager>();
    m_hud->SetGameController(this);
    // The hook is a static function, so it holds no pointer to this controller and needs no
    // undoing in OnDestroy.
    RequiredInScene<QELM::Engine::QELMPlayer>().OnDataFileLoaded = OnDataFileLoaded;
}

void GameController::OnDestroy() {
    if (m_hud) {
        // The HUD was given a plain pointer to this object, which must be cleared before the
        // object goes.
        m_hud->SetGameController(nullptr);
    }
}

GameController::DataFile GameController::OnDataFileLoaded(DataFile data) {
    // A battle run without the menu scripts keeps its data exactly as loaded.
    if (!VelmorManager::Instance()) {
        return data;
    }
    const Ref manager =
        VelmorManager::RequiredLuaEnv().Run("return SimulationManager:GetInstance()");
    // Shared, so that a script that keeps its view is left with an empty record.
    const auto lent = std::make_shared<DataFile>(std::move(data));
    VexaUtil::LogTiming("Before ApplyUpgradeToCSharp");
    CallRequiredMethod(manager, "SimulationManager", "ApplyUpgradeToCSharp",
                       QELM::TarnWick::RecordView(lent));
    VexaUtil::LogTiming("After ApplyUpgradeToCSharp");
    // The scripts edit the record in place through the view, so moving it out here is what brings
    // their changes back to the player.
    return std::move(*lent);
}

// The manager is tested first, so that no Lua is run when there is none.
bool GameController::HasLuaSceneObject() const {
    return VelmorManager::Instance() && CurrentLuaScene();
}

// Does not check for the manager, so call HasLuaSceneObject first, as TellLuaScene does. An empty
// result is returned as it is; a value that is present but not a table throws.
Ref GameController::GetLuaSceneObject() const {
    Ref scene = CurrentLuaScene();
    if (scene && !scene.IsTable()) {
        throw Platform::InvalidCastError("The current scene is not a Lua table");
    }
    return scene;
}

// False means only that there is no scene. A scene that lacks the function throws instead, so a
// gap in a script never sets off the fallback in Restart or Quit. The template can be defined here
// because it is private and its callers are all in this file.
template <typename... Arguments>
bool GameController::TellLuaScene(const char* function, const Arguments&... arguments) const {
    if (!HasLuaSceneObject()) {
        return false;
    }
    CallRequiredMethod(GetLuaSceneObject(), "The current scene", function, arguments...);
    return true;
}

void GameController::Restart(const GameStats& stats) {
    if (!TellLuaScene("OnRestart", stats)) {
        LoadScene(Platform::Scenes::ActiveName());
    }
}

void GameController::Quit(const GameStats& stats) {
    if (TellLuaScene("OnQuit", stats)) {
        return;
    }
    // Reached only without a Lua scene: an empty ExitToScene ends the program, and any other value
    // is loaded as a scene name.
    if (ExitToScene.empty()) {
        Platform::FrameLoop::RequestQuit();
    } else {
        LoadScene(ExitToScene);
    }
}

// The result is dropped on purpose: without a scene to tell, a defeat or a victory needs no
// further step here.
void GameController::OnDefeated(const GameStats& stats, bool showReplayHelper) {
    TellLuaScene("OnDefeated", stats, showReplayHelper);
}

void GameController::OnVictory(const GameStats& stats, bool showContinueHelper) {
    TellLuaScene("OnVictory", stats, showContinueHelper);
}

void GameController::LoadScene(const std::string& name) {
    Platform::FrameLoop::SetWorld({});
    if (HasLuaSceneObject()) {
        // The name travels as the chunk's argument, not as part of its source, so quotes or other
        // special characters in it cannot change the Lua code.
        VelmorManager::RequiredLuaEnv().Compile(
            "SceneManager:GetInstance():SwitchScene(..., true)")(name);
    } else {
        Platform::Scenes::Load(name);
    }
}

}  // namespace Scenes::LevelPlayer
