#pragma once

#include "animation/effects/PooledEffectManager.h"

namespace QM_AnimationSystem {

/// The effect facade's particle systems. What it copies is the first system's own object, which
/// need not be the template's root.
class ParticleSystemManager final : public PooledEffectManager {
public:
    explicit ParticleSystemManager(Platform::Transform& parent);

    void Start() { Init(); }
};

}  // namespace QM_AnimationSystem
