#pragma once

#include "animation/effects/PooledEffectManager.h"

namespace QM_AnimationSystem {

/// The effect facade's trails.
class TrailManager final : public PooledEffectManager {
public:
    explicit TrailManager(Platform::Transform& parent);
};

}  // namespace QM_AnimationSystem
