/*
 * Connects the menu scripts to the battle's player. PlayLevel only leaves the level and the scene
 * to return to in static members, so it has to be called before the battle reads them. The other
 * methods act at once on objects that already exist.
 */
#include "game/shell/services/SimulationManager.h"

#include "animation/screen/DeferredFogEffect.h"
#include "engine/bridge/player/QELMPlayer.h"
#include "game/shell/battle/GameController.h"

namespace QELM::TarnWick {
namespace {

using Engine::QELMPlayer;

void SetFog(bool isOn) {
    for (auto* fog : SceneObject::FindComponents<Engine::DeferredFogEffect>()) {
        fog->SetEnabled(isOn);
    }
}

}  // namespace

void SimulationManager::Describe(FieldTable<SimulationManager>& table) {
    using Self = SimulationManager;
    // PlayLevel goes through a lambda because scripts pass a table, which DataContextOf must first
    // wrap; the other methods are bound directly.
    DescribeSingleton(table)
        .Method("PlayLevel",
                [](Self& self, std::string level, std::string name, Lua::Ref dataContext) {
                    self.PlayLevel(std::move(level), std::move(name), DataContextOf(dataContext));
                })
        .Method("StopPlayerLoop", &Self::StopPlayerLoop)
        .Method("EnterPlayMode", &Self::EnterPlayMode)
        .Method("ExitPlayMode", &Self::ExitPlayMode);
}

Task SimulationManager::Initialize(ProgressCallback progressCallback) {
    progressCallback(1);
    co_return;
}

void SimulationManager::PlayLevel(std::string level, std::string levelName,
                                  Engine::DataContext dataContext) {
    // Replaces the whole source, so nothing of an earlier call's level, name or context remains.
    QELMPlayer::OverridingLevelSource = {.LevelName = std::move(levelName),
                                         .Level = std::move(level),
                                         .DataContext = std::move(dataContext)};
    Scenes::LevelPlayer::GameController::ExitToScene = "Homepage";
}

void SimulationManager::StopPlayerLoop(SceneObject& player) {
    QELMPlayer* levelPlayer = player.GetComponent<QELMPlayer>();
    if (!levelPlayer) {
        throw Platform::NullReferenceError(fmt::format("\"{}\" has no QELMPlayer", player.Name()));
    }
    levelPlayer->StopPlayerLoop();
}

void SimulationManager::EnterPlayMode() {
    SetFog(false);
}

void SimulationManager::ExitPlayMode() {
    SetFog(true);
}

// The context owns its reference to the table and looks the key up at each read, which is what
// keeps the view live. With nil, every key reads as an empty Value.
Engine::DataContext DataContextOf(Lua::Ref table) {
    return Engine::DataContext([table = std::move(table)](const std::string& key) {
        return table ? table[key].Copy() : Value();
    });
}

}  // namespace QELM::TarnWick
