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
#include "platform/assets/Assets.h"

namespace QELM::TarnWick {

void RegisterToolTypes() {
    QM_AnimationSystem::RegisterDevTypes();
    Platform::Assets::RegisterRecordLoader<LocalLevels>();
    Platform::RegisterTypes<GameLoader, IngameDebugStarter, LevelSelector,
                            Card::PlayerSettingsController>();
    Platform::RegisterTypes<AnimationFinishTest, LogViewer, SceneStack, ScreenStats, SquadParade,
                            TempActorConfig, TouchTest>();
}

}  // namespace QELM::TarnWick
