#pragma once

#include <memory>

#include "game/shell/Names.h"
#include "platform/assets/TextAsset.h"

namespace QELM::TarnWick {

/// A player's state, kept on a scene for scripts to pick up. The game itself reads neither field.
class IngameDebugStarter final : public Component {
public:
    static void Describe(FieldTable<IngameDebugStarter>& table) {
        table.Field("SaveData", &IngameDebugStarter::SaveData)
            .Field("CreepLevel", &IngameDebugStarter::CreepLevel);
    }

    std::shared_ptr<Platform::TextAsset> SaveData;
    int CreepLevel = 1;
};

}  // namespace QELM::TarnWick
