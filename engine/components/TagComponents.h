#pragma once

#include <limits>

#include "engine/common/Types.h"

namespace QELM::Engine {

struct UnitTagComponent {
    /// The last effect tree that this unit started.
    int LastEffectTreeId = 0;

    int NextEffectTreeId() {
        const bool exhausted = LastEffectTreeId == std::numeric_limits<int>::max();
        return LastEffectTreeId = exhausted ? 2 : LastEffectTreeId + 1;
    }
};

/// One application of a tag to a unit. Applications are never merged.
struct UnitTagBufferElement {
    /// -1 for the global tree.
    int EffectTreeId = 0;
    int TagNameId = 0;
    /// Shared by the tags that were added together.
    int InstanceBundleUid = 0;
    /// Seconds it was given.
    FP Period;
    Bool InfiniteDuration;
    /// Seconds left.
    FP Duration;
    int Count = 0;
};

}  // namespace QELM::Engine
