#pragma once

#include "engine/components/EffectContext.h"

namespace QELM::Engine {

enum class TimerType { LifeCount, Indefinite };
enum class TimeUpAction { None, RunTrigger, RunEffect, Destroy };

struct TimerComponent {
    Engine::TimerType TimerType = Engine::TimerType::LifeCount;
    TimeUpAction Action = TimeUpAction::None;
    /// Seconds to the next firing.
    FP CountdownTime;
    /// Firings left; an indefinite timer ignores it.
    int LifeCount = 0;
    /// Seconds between firings.
    FP Period;
};

/// What a timer with the action `RunEffect` applies.
struct RunEffectDataComponent {
    int EffectId = 0;
    EffectCaster Caster;
    EffectSource Source;
    Engine::Target Target;
    /// How far a stepped enumeration of units has come.
    int StepCount = 0;
};

}  // namespace QELM::Engine
