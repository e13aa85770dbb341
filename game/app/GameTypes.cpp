/*
 * Gathers type registration into one call: the platform's audio, physics, render, service and UI
 * types go first, then the player's, and last the shell's and the tools', each group through its
 * own function.
 */
#include "game/app/GameTypes.h"

#include "engine/bridge/player/QELMPlayer.h"
#include "game/dev/ToolTypes.h"
#include "game/shell/ShellTypes.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderTypes.h"
#include "platform/services/LanguageSource.h"
#include "platform/ui/Ui.h"

namespace QELM::TarnWick {

void RegisterGameTypes() {
    Platform::RegisterAudioTypes();
    Platform::RegisterPhysicsTypes();
    Platform::RegisterRenderTypes();
    Platform::RegisterServiceTypes();
    Platform::Ui::RegisterUiTypes();
    Engine::RegisterPlayerTypes();
    RegisterShellTypes();
    RegisterToolTypes();
}

}  // namespace QELM::TarnWick
