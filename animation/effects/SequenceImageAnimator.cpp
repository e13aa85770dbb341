#include "animation/effects/SequenceImageAnimator.h"

#include "animation/effects/Sheets.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"

namespace QM_AnimationSystem {

void SequenceImageAnimator::ReadSheet(const Material& material) {
    ColCount = material.GetInt("_ColCount");
    RowCount = material.GetInt("_RowCount");
    LoopStatus = material.GetFloat("_Looping") > 0;
    IsStatic = Sheets::IsStillImage(material);
    FrameCount = Platform::TruncateToInt(static_cast<float>(RowCount) * ColCount);
    if (const float duration = material.GetFloat("_Duration"); duration != 0) {
        BasicFrameRate = FrameCount / duration;
    }
}

void SequenceImageAnimator::Play(float start, float end, bool isLooping) {
    if (IsStatic) {
        return;
    }
    m_currentLoopingStatus = isLooping;
    m_startFrame = Platform::TruncateToInt(FrameCount * start);
    m_endFrame = Platform::TruncateToInt(FrameCount * end);
    CurrentFrameIndex = m_startFrame;
    CurrentFrame = m_startFrame;
    m_isPlaying = true;
}

void SequenceImageAnimator::Stop() {
    m_isPlaying = false;
    CurrentFrame = 0;
}

void SequenceImageAnimator::Pause() {
    m_cachedSpeed = Speed;
    m_isPlaying = false;
    Speed = 0;
}

void SequenceImageAnimator::Resume() {
    Speed = m_cachedSpeed;
    m_isPlaying = true;
}

void SequenceImageAnimator::UpdateAnimation() {
    if (IsStatic || !m_isPlaying) {
        return;
    }
    CurrentFrame += Platform::Time::DeltaTime() * BasicFrameRate * Speed;
    if (CurrentFrame >= m_endFrame) {
        CurrentFrame = m_currentLoopingStatus ? m_startFrame : m_endFrame - 1.0f;
        m_isPlaying = m_currentLoopingStatus;
    }
    CurrentFrameIndex = Platform::FloorToInt(CurrentFrame);
    TransitionValue = CurrentFrame - CurrentFrameIndex;
}

void SequenceImageAnimator::Move(const Vector3& position, const Quaternion&) {
    SetRootPosition(position);
    UpdateMatrix();
}

void SequenceImageAnimator::UpdateMatrix() {
    m_localToWorldMatrix = Platform::Compose(RootPosition(), RootRotation(), Scale);
}

}  // namespace QM_AnimationSystem
