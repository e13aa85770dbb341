#pragma once

#include "animation/BaseAnimator.h"

namespace QM_AnimationSystem {

/// An animator with a single clip, which plays whichever is asked for.
class EffectAnimator : public BaseAnimator {
public:
    using BaseAnimator::BaseAnimator;

    using BaseAnimator::Play;
    void Play(std::string_view) final { Play(); }
    void Play(int) final { Play(); }
    void Play(int, float start, float end, bool isLooping) final { Play(start, end, isLooping); }

    /// Only flipbooks can play a part.
    virtual void Play(float /*start*/, float /*end*/, bool /*isLooping*/) { Play(); }

    int GetClipCount() const override { return 1; }
};

}  // namespace QM_AnimationSystem
