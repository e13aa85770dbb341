#pragma once

#include "animation/effects/PooledEffectManager.h"

namespace QM_AnimationSystem {

/// The effect facade's tweened marks and effects.
class MiscManager final : public PooledEffectManager {
public:
    explicit MiscManager(Platform::Transform& parent);
};

}  // namespace QM_AnimationSystem
