#pragma once

#include <string>
#include <vector>

#include "game/shell/Names.h"
#include "platform/scene/Scenes.h"

namespace QELM::TarnWick {

/// Adds other scenes to its own, in order, so that a tool can lie over a scene of the game.
class SceneStack final : public Component {
public:
    static void Describe(FieldTable<SceneStack>& table) {
        table.Field("Scenes", &SceneStack::Scenes);
    }

    std::vector<std::string> Scenes;

protected:
    void OnStart() override {
        for (const std::string& name : Scenes) {
            Platform::Scenes::Load(name, Platform::SceneLoadMode::Additive);
        }
    }
};

}  // namespace QELM::TarnWick
