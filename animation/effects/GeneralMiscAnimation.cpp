/*
 * Lists the timing fields shared by the effects and provides the wait that marks one as playing.
 */
#include "animation/effects/GeneralMiscAnimation.h"

namespace QM_AnimationSystem {

void GeneralMiscAnimation::Describe(Platform::FieldTable<GeneralMiscAnimation>& table) {
    using Self = GeneralMiscAnimation;
    table.Field("ScalingUpTime", &Self::ScalingUpTime)
        .Field("ScalingDownTime", &Self::ScalingDownTime)
        .Field("FadeInTime", &Self::FadeInTime)
        .Field("FadeOutTime", &Self::FadeOutTime)
        .Field("rotateVector", &Self::rotateVector)
        .Field("rotateTimeEachRound", &Self::rotateTimeEachRound)
        .Field("IsPlaying", &Self::IsPlaying)
        .Field("moveTime", &Self::moveTime)
        .Field("delay", &Self::delay)
        .Field("TotalTime", &Self::TotalTime);
}

Platform::Task GeneralMiscAnimation::WaitForAnimation() {
    IsPlaying = true;
    // Suspends only this task, so the caller goes on while IsPlaying is set. TotalTime is read as
    // the wait begins, so it must be set before the call.
    co_await Platform::WaitSeconds(TotalTime);
    IsPlaying = false;
}

}  // namespace QM_AnimationSystem
