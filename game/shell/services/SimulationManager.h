#pragma once

#include <string>

#include "engine/common/DataContext.h"
#include "game/shell/kernel/MonoSingleton.h"

namespace QELM::TarnWick {

/// How the menu scripts set up a battle.
class SimulationManager : public MonoSingleton<SimulationManager> {
public:
    static void Describe(FieldTable<SimulationManager>& table);

    Task Initialize(ProgressCallback progressCallback) override;

    /// Names the module that the battle scene will play; opening the scene is left to the caller.
    void PlayLevel(std::string level, std::string levelName, Engine::DataContext dataContext);

    /// Halts the battle of the level player on that object.
    void StopPlayerLoop(SceneObject& player);

    // The scene's fog is off in play mode.
    void EnterPlayMode();
    void ExitPlayMode();
};

/// A live view: what the scripts write into the table later is seen too. Nil is an empty context.
Engine::DataContext DataContextOf(Lua::Ref table);

}  // namespace QELM::TarnWick
