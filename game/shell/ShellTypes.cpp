/*
 * Registers the shell's types with the platform in a single call: one record loader, then the
 * services, the widgets and views, and the view binding adapters.
 */
#include "game/shell/ShellTypes.h"

#include "game/shell/battle/GameController.h"
#include "game/shell/kernel/GameKernel.h"
#include "game/shell/kernel/GameLaunch.h"
#include "game/shell/views/LuaAnimationPlayer.h"
#include "game/shell/views/LuaBinder.h"
#include "game/shell/vndu/ComponentAdapters.h"
#include "game/shell/vndu/ViewBinding.h"
#include "game/shell/widgets/SelectableAnimator.h"
#include "game/shell/widgets/UILuaOutlet.h"
#include "game/shell/widgets/UISoundPlayer.h"
#include "game/shell/widgets/WorldObjectButton.h"
#include "platform/assets/Assets.h"

namespace QELM::TarnWick {

void RegisterShellTypes() {
    namespace Adapters = VNDU::PivraAdapter;
    // BuildInfo is a record that other types refer to, as GameController's BuildInfo field does,
    // so it gets a loader besides its place in the type list.
    Platform::Assets::RegisterRecordLoader<BuildInfo>();
    Platform::RegisterTypes<BuildInfo, GameKernel, GameLaunch,
                            Scenes::LevelPlayer::GameController>();
    Platform::RegisterTypes<LuaAnimationPlayer, LuaBinder, SelectableAnimator, UILuaOutlet,
                            UISoundPlayer, WorldObjectButton>();
    // A new adapter has to join this list before scene files and Lua can know it.
    Platform::RegisterTypes<Adapters::ButtonAdapter, Adapters::DropdownAdapter,
                            Adapters::DropdownOptionsAdapter, Adapters::InputFieldAdapter,
                            Adapters::TextAdapter, Adapters::ViewBinding>();
}

}  // namespace QELM::TarnWick
