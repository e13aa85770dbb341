#pragma once

#include "engine/common/DataContext.h"
#include "engine/scripting/hooks/ScriptCamera.h"
#include "engine/scripting/hooks/ScriptHud.h"

namespace QELM::Engine {

/// What a trigger script reaches outside the world. The HUD and the camera must outlive the
/// script's last call; where one is null, using it is a script error.
struct ScriptScene {
    ScriptHud* Hud = nullptr;
    ScriptCamera* Camera = nullptr;
    Engine::DataContext DataContext;
};

}  // namespace QELM::Engine
