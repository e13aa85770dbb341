#pragma once

#include <memory>
#include <string>

#include "engine/bridge/hud/GameController.h"
#include "game/shell/kernel/BuildInfo.h"
#include "platform/lua/Ref.h"
#include "platform/scene/SceneObject.h"

namespace qelm::engine::proto {
class DataFile;
}

namespace QELM::Engine {
class UiManager;
}

namespace Scenes::LevelPlayer {

/// Joins a battle to the menu scripts: they upgrade its data while it loads, and decide what
/// follows it. A battle without them falls back on plain scene loads.
class GameController : public Platform::Component, public QELM::Engine::GameController {
public:
    using DataFile = qelm::engine::proto::DataFile;
    using GameStats = QELM::Engine::GameStats;

    /// Where quitting such a battle leads. While it is empty, quitting ends the program.
    static inline std::string ExitToScene;

    static void Describe(Platform::FieldTable<GameController>& table);

    void Restart(const GameStats& stats) override;
    void Quit(const GameStats& stats) override;
    void OnDefeated(const GameStats& stats, bool showReplayHelper) override;
    void OnVictory(const GameStats& stats, bool showContinueHelper) override;

    static DataFile OnDataFileLoaded(DataFile data);

    /// The battle stops at once, whatever becomes of the switch.
    void LoadScene(const std::string& name);

    // The scripts' current scene, asked for anew each time.
    bool HasLuaSceneObject() const;
    Platform::Lua::Ref GetLuaSceneObject() const;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    /// Returns whether there was a scene object to tell.
    template <typename... Arguments>
    bool TellLuaScene(const char* function, const Arguments&... arguments) const;

    std::shared_ptr<QELM::TarnWick::BuildInfo> m_buildInfo;
    Platform::Handle<QELM::Engine::UiManager> m_hud;
};

}  // namespace Scenes::LevelPlayer
