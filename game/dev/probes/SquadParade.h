#pragma once

#include "animation/dev/GPU_AnimationManager.h"
#include "game/shell/Names.h"

namespace QELM::TarnWick {

/// Has a squad manager spawn a unit of the first type at each of its places.
class SquadParade final : public Component {
public:
    static void Describe(FieldTable<SquadParade>& table) {
        table.Field("Manager", &SquadParade::Manager).Field("Places", &SquadParade::Places);
    }

    Handle<GPU_Animation::GPU_AnimationManager> Manager;
    std::vector<Platform::Vector3> Places;

protected:
    void OnStart() override {
        for (const Platform::Vector3& place : Places) {
            Manager->SpawnNewUnit(0, 0, place, Platform::IdentityRotation);
        }
    }
};

}  // namespace QELM::TarnWick
