#pragma once

#include "game/shell/Names.h"

namespace QELM::TarnWick {

/// Names a scene's stand-in for an actor without a model. The game itself does not read it.
class TempActorConfig final : public Component {
public:
    static void Describe(FieldTable<TempActorConfig>& table) {
        table.Field("DefaultActor", &TempActorConfig::DefaultActor)
            .StaticProperty("Instance", &Instance);
    }

    /// The one that woke last.
    static TempActorConfig* Instance() { return s_instance; }

    Handle<SceneObject> DefaultActor;

protected:
    void OnWake() override { s_instance = this; }

private:
    static inline Handle<TempActorConfig> s_instance;
};

}  // namespace QELM::TarnWick
