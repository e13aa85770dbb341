#pragma once

#include "animation/Types.h"
#include "platform/scene/SceneObject.h"

namespace QM_AnimationSystem {

/// Base of the tweened marks and effects, which battle actors and the HUD's command indicators
/// both use. Times are seconds of frame time. This one does nothing; MiscAnimations.h has the
/// kinds.
class GeneralMiscAnimation : public Platform::Component {
public:
    static void Describe(Platform::FieldTable<GeneralMiscAnimation>& table);

    virtual void Play() {}
    virtual void Stop() {}

    /// Keeps IsPlaying set for TotalTime.
    Platform::Task WaitForAnimation();

    float ScalingUpTime = 0.5f;

    // Templates may set these, but no kind reads them.
    float ScalingDownTime = 0.5f;
    float FadeInTime = 0.5f;
    float FadeOutTime = 0.5f;

    /// One full spin, as local Euler angles.
    Vector3 rotateVector{0, 360, 0};
    float rotateTimeEachRound = 3;

    /// Of the drop into place, and the wait before it.
    float moveTime = 0.5f;
    float delay = 0.3f;

    /// The length of one play.
    float TotalTime = 0;
    bool IsPlaying = false;
};

}  // namespace QM_AnimationSystem
