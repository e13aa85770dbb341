#pragma once

#include <string>

#include "engine/common/Types.h"

namespace QELM::Engine {

struct EffectBase;

/// What the simulation tells a level's trigger script. Each call runs the script's triggers at
/// once, and those may create entities. A plain instance is a level without a script.
class ScriptHooks {
public:
    virtual ~ScriptHooks() = default;

    /// Runs the script, which registers its triggers.
    virtual void Initialize() {}

    virtual void OnUnitSpawn(Entity /*unit*/) {}
    virtual void OnUnitDied(Entity /*unit*/) {}
    virtual void OnUnitRemoved(Entity /*unit*/) {}
    virtual void OnUnitSelected(Entity /*unit*/) {}
    virtual void OnUnitDeselected(Entity /*unit*/) {}

    // `id` and `name` are the ability's or the behaviour's.
    virtual void OnUnitUseAbility(Entity /*unit*/, int /*id*/, const std::string& /*name*/) {}
    virtual void OnUnitActivateAbility(Entity /*unit*/, int /*id*/, const std::string& /*name*/) {}
    virtual void OnUnitDeactivateAbility(Entity /*unit*/, int /*id*/, const std::string& /*name*/) {
    }
    virtual void OnUnitBehaviorAdd(Entity /*unit*/, int /*id*/, const std::string& /*name*/) {}
    virtual void OnUnitBehaviorExpire(Entity /*unit*/, int /*id*/, const std::string& /*name*/) {}

    virtual void OnEffect(const EffectBase& /*effect*/) {}
    virtual void OnTimer(Entity /*timer*/) {}

    /// `status` is the name of a SpawnStatus.
    virtual void OnWaveStatusChange(int /*waveId*/, const std::string& /*status*/) {}
};

}  // namespace QELM::Engine
