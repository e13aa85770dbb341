#pragma once

#include "animation/effects/GeneralMiscAnimation.h"
#include "animation/effects/PooledAnimator.h"

namespace QM_AnimationSystem {

/// Drives a pooled misc animation. These take no tint.
class MiscAnimator final : public PooledAnimator {
public:
    using PooledAnimator::PooledAnimator;

    void SetMiscInstance(GeneralMiscAnimation& miscInstance);

    GeneralMiscAnimation* MiscInstance() const {
        return static_cast<GeneralMiscAnimation*>(Instance());
    }

    bool IsPlaying() const override;

    using PooledAnimator::Play;
    void Play() override;
    void Stop() override;

    void SetTintColor(const Color&) override {}

    /// Shortens the length of a play by this factor. Only speeds above 0 count.
    void SetTrailSpeed(float speed);

private:
    float m_cachedSimulationTime = 0;
};

}  // namespace QM_AnimationSystem
