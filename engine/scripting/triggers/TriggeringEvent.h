#pragma once

#include <optional>
#include <string>

#include "platform/ecs/Entity.h"

namespace QELM::Engine {

/// What triggers are told in place of arguments. Nothing clears it: each field keeps the value of
/// the last event that had one and had a trigger.
struct TriggeringEvent {
    Platform::Ecs::Entity Unit;
    int ButtonIndex = 0;
    int WaveId = 0;
    std::optional<std::string> WaveStatus;
    int AbilityId = 0;
    std::optional<std::string> AbilityName;
    int BehaviorId = 0;
    std::optional<std::string> BehaviorName;
    int EffectId = 0;
    std::optional<std::string> EffectName;
};

}  // namespace QELM::Engine
