#pragma once

#include "engine/components/EffectContext.h"

namespace QELM::Engine {

/// A position in one of a persistent effect's three periodic lists. An entity's buffer holds three
/// runs of them, for the durations, the effects and the offsets, each in the order of use.
struct PersistentEffectBufferElement {
    int Index = 0;
};

/// A persistent effect under way. Each run has its start in the buffer (`Head`), a cursor within
/// the run (`Curr`) and its length (`Len`).
struct PersistentEffectComponent {
    int EffectId = 0;
    EffectCaster Caster;
    EffectSource Source;
    /// The unit that it follows, or its fixed place.
    Target Location;
    /// Relative to a followed unit.
    FQuaternion RotationOffset;
    /// Seconds into the current period.
    FP Progress;
    int CompletedPeriods = 0;

    int PeriodicDurationBufferHead = 0;
    int PeriodicDurationBufferCurr = 0;
    int PeriodicDurationBufferLen = 0;
    int PeriodicEffectBufferHead = 0;
    int PeriodicEffectBufferCurr = 0;
    int PeriodicEffectBufferLen = 0;
    int PeriodicOffsetBufferHead = 0;
    int PeriodicOffsetBufferCurr = 0;
    int PeriodicOffsetBufferLen = 0;

    /// Of the current period: its seconds, the effect at its end (0 for none), and that effect's
    /// offset as (right, up, forward).
    FP PeriodicDuration;
    int PeriodicEffect = 0;
    FVector PeriodicOffset;
};

}  // namespace QELM::Engine
