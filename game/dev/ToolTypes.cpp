/*
 * Registers the types of the developer tools in a development run and withholds them in any other.
 * Both branches take the components from ForEachToolComponent, so a class added to that list is
 * covered either way.
 */
#include "game/dev/ToolTypes.h"

#include "animation/dev/DevTypes.h"
#include "game/dev/probes/AnimationFinishTest.h"
#include "game/dev/probes/LogViewer.h"
#include "game/dev/probes/SceneStack.h"
#include "game/dev/probes/ScreenStats.h"
#include "game/dev/probes/SquadParade.h"
#include "game/dev/probes/TempActorConfig.h"
#include "game/dev/probes/TouchTest.h"
#include "game/dev/selectors/GameLoader.h"
#include "game/dev/selectors/IngameDebugStarter.h"
#include "game/dev/selectors/LevelSelector.h"
#include "game/dev/settings/PlayerSettingsController.h"
#include "game/shell/services/RpcTest.h"
#include "platform/assets/Assets.h"
#include "platform/core/Settings.h"
#include "platform/core/TypeInfo.h"

namespace QELM::TarnWick {
namespace {

constexpr std::string_view Withheld = "is a developer tool, used only in a development run (--dev)";

// Hands the classes over as template arguments alone, so an action is a lambda with a template
// parameter list and no ordinary parameters. It is called twice, once for each group, and must not
// expect the whole list in one call.
template <typename Action>
void ForEachToolComponent(Action&& action) {
    action.template operator()<GameLoader, IngameDebugStarter, LevelSelector,
                               Card::PlayerSettingsController, RpcTest>();
    action.template operator()<AnimationFinishTest, LogViewer, SceneStack, ScreenStats, SquadParade,
                               TempActorConfig, TouchTest>();
}

}  // namespace

void RegisterToolTypes() {
    if (!Platform::IsDevelopmentBuild()) {
        QM_AnimationSystem::WithholdDevTypes(Withheld);
        // The fold over the comma operator calls Withhold once for each class of the group, in the
        // order listed.
        ForEachToolComponent([]<typename... Classes>() {
            (Platform::Types::Withhold(typeid(Classes), std::string(Withheld)), ...);
        });
        return;
    }
    QM_AnimationSystem::RegisterDevTypes();
    Platform::Assets::RegisterRecordLoader<LocalLevels>();
    ForEachToolComponent([]<typename... Classes>() { Platform::RegisterTypes<Classes...>(); });
}

}  // namespace QELM::TarnWick
