#include "animation/effects/MiscAnimator.h"

namespace QM_AnimationSystem {

void MiscAnimator::SetMiscInstance(GeneralMiscAnimation& miscInstance) {
    SetInstance(miscInstance);
    m_cachedSimulationTime = miscInstance.TotalTime;
}

bool MiscAnimator::IsPlaying() const {
    const GeneralMiscAnimation* animation = MiscInstance();
    return animation && animation->IsPlaying;
}

void MiscAnimator::Play() {
    if (GeneralMiscAnimation* animation = MiscInstance()) {
        animation->Play();
    }
}

void MiscAnimator::Stop() {
    if (GeneralMiscAnimation* animation = MiscInstance()) {
        animation->Stop();
    }
}

void MiscAnimator::SetTrailSpeed(float speed) {
    GeneralMiscAnimation* animation = MiscInstance();
    if (animation && speed > 0) {
        animation->TotalTime = m_cachedSimulationTime / speed;
    }
}

}  // namespace QM_AnimationSystem
