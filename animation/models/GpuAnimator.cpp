/*
 * Steps one instance through its clips, tracks the events on the way, and works out where its
 * attachments are. SetAnimInfo comes first, as the clip tables and the event statuses depend on
 * it. Play only fills in the next clip, unless there is no current one; UpdateAnimation then
 * advances either the current clip or a blend into the next. Both leave two frame indexes and a
 * TransitionValue between them, from which attachments are blended. Separately, a bit mask of
 * applied effects decides which of the model's caches draws the instance.
 */
#include "animation/models/GpuAnimator.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "platform/core/Time.h"

namespace QM_AnimationSystem {

void GpuAnimator::SetAnimInfo(std::shared_ptr<const AnimationInfo> info) {
    m_animInfo = std::move(info);
    SetIsStatic(false);
    InitEventStatus();
}

void GpuAnimator::Play(std::string_view clipName) {
    if (m_animInfo) {
        Play(m_animInfo->GetClipId(clipName));
    }
}

void GpuAnimator::Play(int clipId) {
    const int index = PlayableIndex(clipId);
    if (index == NoId) {
        return;
    }
    // Asking again for the clip that is already set does not restart it while it runs;
    // StartPlaying sends it back to frame 0 only once it has stopped.
    if (index != NextAnimationClipId || m_noCurrentClip) {
        SetNextClip(index, 0, m_animInfo->ClipFrameCounts[index], m_animInfo->IsLoopClip[index]);
    }
    StartPlaying(0);
}

void GpuAnimator::Play(int id, float start, float end, bool isLooping) {
    const int index = PlayableIndex(id);
    if (index == NoId) {
        return;
    }
    const int frameCount = m_animInfo->ClipFrameCounts[index];
    // Turns a fraction of the clip into a frame: for 40 frames, 0.25 to 0.5 gives 10 to 20. The
    // end is exclusive, so 19 is the last frame played.
    const auto frameAt = [&](float fraction) {
        return Platform::Clamp(Platform::TruncateToInt(frameCount * fraction), 0, frameCount);
    };
    SetNextClip(index, frameAt(start), frameAt(end), isLooping);
    // Forces a blend even into the clip that already plays, so that a new range of it takes
    // effect.
    m_isSwitchingClip = true;
    StartPlaying(frameAt(start));
}

void GpuAnimator::Play() {
    m_isPlaying = !m_isStatic;
}

void GpuAnimator::Pause() {
    m_cachedSpeed = Speed;
    m_isPlaying = false;
    Speed = 0;
}

void GpuAnimator::Resume() {
    Speed = m_cachedSpeed;
    Play();
}

int GpuAnimator::PlayableIndex(int clipId) const {
    // From here on clips go by their index in the info's tables, not by id. An animator that is
    // not static must have its info by now.
    return m_isStatic ? NoId : m_animInfo->GetClipIndex(clipId);
}

void GpuAnimator::SetNextClip(int index, int start, int end, bool isLooping) {
    // The blend into the clip takes the place of its first frame, unless that is all there is.
    const int lastFrame = m_animInfo->ClipFrameCounts[index] - 1;
    NextAnimationClipId = index;
    // A clip of 30 frames from 0 goes on at frame 1, and from 30 at frame 29; a clip of one frame
    // stays at 0.
    NextClipStartFrame = start < lastFrame ? start + 1 : lastFrame;
    NextClipEndFrame = end;
    NextClipLoopStatus = isLooping;
}

void GpuAnimator::EnterNextClip(int start) {
    CurrentAnimationClipId = NextAnimationClipId;
    CurrentClipStartFrame = start;
    CurrentClipEndFrame = NextClipEndFrame;
    CurrentClipLoopStatus = NextClipLoopStatus;
    CurrentFrameIndex = start;
    CurrentFrame = start;
    m_noCurrentClip = false;
}

void GpuAnimator::StartPlaying(int start) {
    // The first clip has nothing to blend from, so it is entered at once.
    if (m_noCurrentClip) {
        EnterNextClip(start);
    }
    m_switchingProgress = 0;
    if (!m_isPlaying && !HasPendingClip()) {
        CurrentFrame = start;
    }
    m_isPlaying = true;
}

void GpuAnimator::UpdateMatrix() {
    m_localToWorldMatrix = Platform::Compose(RootPosition(), RootRotation(), Scale);
    UpdateAnimation();
}

void GpuAnimator::UpdateAnimation() {
    if (m_isStatic) {
        return;
    }
    if (m_isPlaying) {
        // Measured in frames, not seconds: 0.02 seconds at a rate of 30 and a speed of 1.5 make
        // 0.9 frames. A negative speed runs backwards.
        const float step = Platform::Time::DeltaTime() * m_basicFrameRate * Speed;
        if (m_isSwitchingClip) {
            AdvanceTransition(step);
        } else {
            AdvanceClip(step);
        }
    }
    UpdateEvent();
}

void GpuAnimator::AdvanceTransition(float step) {
    // The blend starts from a whole frame, so a clip at 12.6 is held at 13 until the blend ends.
    if (m_switchingProgress == 0) {
        CurrentFrameIndex = Platform::RoundToInt(CurrentFrame);
    }
    m_switchingProgress += step;
    // The progress runs below 0 when Speed is negative. Whatever goes past the end is dropped: 0.8
    // and a step of 0.5 end at 1, not 1.3, which keeps TransitionValue within 0 to 1.
    if (m_switchingProgress < -1 || m_switchingProgress >= 1) {
        EnterNextClip(NextClipStartFrame);
        m_isSwitchingClip = false;
        m_switchingProgress = 1;
        // Has to follow EnterNextClip, since it resets the events of the clip that is current by
        // then.
        ResetEvent();
    }
    TransitionValue = std::abs(m_switchingProgress);
}

void GpuAnimator::AdvanceClip(float step) {
    const int lastFrame = CurrentClipEndFrame - 1;
    CurrentFrame += step;
    if (CurrentFrame > lastFrame) {
        if (CurrentClipLoopStatus) {
            CurrentFrame = CurrentClipStartFrame;
            ResetEvent();
        } else {
            CurrentFrame = lastFrame;
            // The clip holds its last frame, but playing must go on while another clip waits, or
            // the blend into it would not advance.
            m_isPlaying = HasPendingClip();
        }
    }
    if (CurrentFrame < 0) {
        CurrentFrame =
            CurrentClipLoopStatus ? CurrentFrame + CurrentClipEndFrame : CurrentClipStartFrame;
    }
    // Frame 12.3 becomes index 12 with a blend of 0.3 towards the next frame.
    CurrentFrameIndex = Platform::FloorToInt(CurrentFrame);
    TransitionValue = CurrentFrame - std::floor(CurrentFrame);
    ChooseNextFrame();
}

void GpuAnimator::ChooseNextFrame() {
    const int lastFrame = NextClipEndFrame - 1;
    if (HasPendingClip()) {
        NextFrameIndex = Speed < 0 ? lastFrame : NextClipStartFrame;
        m_isSwitchingClip = true;
    } else {
        NextFrameIndex = CurrentFrameIndex + 1;
    }
    // With an end of 30, index 29 asks for frame 30, which becomes the start frame in a loop and
    // 29 otherwise.
    if (NextFrameIndex > lastFrame) {
        NextFrameIndex = NextClipLoopStatus ? NextClipStartFrame : lastFrame;
    }
}

void GpuAnimator::InitEventStatus() {
    m_eventStatusDict.assign(m_animInfo ? m_animInfo->EventDict.size() : 0,
                             AnimEventStatus::Waiting);
}

void GpuAnimator::UpdateEvent() {
    if (m_eventStatusDict.empty()) {
        return;
    }
    // Statuses are numbered through the whole model, not within a clip: if this clip's events
    // start at 3, its second one has number 4.
    int number = m_animInfo->ClipStartEvent[CurrentAnimationClipId];
    for (const AnimationEvent& event : m_animInfo->EventList[CurrentAnimationClipId]) {
        AnimEventStatus& status = m_eventStatusDict[number++];
        // Comparing with <= also catches events that a long step has jumped over. The check for
        // Waiting keeps an event from coming again before ResetEvent.
        if (status == AnimEventStatus::Waiting && event.TriggerFrame <= CurrentFrame) {
            status = AnimEventStatus::Avaliable;
        }
    }
}

void GpuAnimator::ResetEvent() {
    if (!m_eventStatusDict.empty()) {
        std::fill_n(m_eventStatusDict.begin() + m_animInfo->ClipStartEvent[CurrentAnimationClipId],
                    m_animInfo->EventList[CurrentAnimationClipId].size(), AnimEventStatus::Waiting);
    }
}

const std::vector<int>& GpuAnimator::RetriveActiveEventId() {
    // The same list is filled anew on each call, so a caller that wants to keep the numbers must
    // copy them.
    m_activeTriggerList.clear();
    for (size_t number = 0; number < m_eventStatusDict.size(); ++number) {
        if (m_eventStatusDict[number] == AnimEventStatus::Avaliable) {
            m_eventStatusDict[number] = AnimEventStatus::Consumed;
            m_activeTriggerList.push_back(static_cast<int>(number));
        }
    }
    return m_activeTriggerList;
}

Matrix4 GpuAnimator::GetAttachmentMatrix(int attachmentId) const {
    return AttachmentMatrixAt(attachmentId, CurrentAnimationClipId, CurrentFrameIndex, true);
}

Matrix4 GpuAnimator::GetNextFrameAttachmentMatrix(int attachmentId) const {
    return AttachmentMatrixAt(attachmentId, NextAnimationClipId, NextFrameIndex, true);
}

Pose GpuAnimator::GetBlendedAttachmentPose(int attachmentId, bool logMissing) const {
    const Matrix4 from =
        AttachmentMatrixAt(attachmentId, CurrentAnimationClipId, CurrentFrameIndex, logMissing);
    const Matrix4 to =
        AttachmentMatrixAt(attachmentId, NextAnimationClipId, NextFrameIndex, logMissing);
    return {Platform::Lerp(Platform::PositionOf(from), Platform::PositionOf(to), TransitionValue),
            Platform::Lerp(Platform::RotationOf(from), Platform::RotationOf(to), TransitionValue)};
}

void GpuAnimator::LogMissingAttachment(int attachmentId) const {
    AttachmentPlaceAt(attachmentId, CurrentAnimationClipId, CurrentFrameIndex, true);
    AttachmentPlaceAt(attachmentId, NextAnimationClipId, NextFrameIndex, true);
}

const Matrix4* GpuAnimator::AttachmentPlaceAt(int attachmentId, int clipIndex, int frame,
                                              bool logMissing) const {
    const auto* tracks =
        m_animInfo ? EntryAt(m_animInfo->DynamicAttachmentMatList, clipIndex) : nullptr;
    if (!tracks || tracks->empty()) {
        return nullptr;
    }
    const AttachmentTrack* track = EntryAt(*tracks, attachmentId);
    const Matrix4* place = track ? EntryAt(*track, frame) : nullptr;
    if (!place && logMissing) {
        Log::Warning("{0}'s  clip:{1} frame:{2} not exists", attachmentId, clipIndex, frame);
    }
    return place;
}

bool GpuAnimator::PlacesEveryAttachmentAt(int clipIndex, int frame) const {
    const auto* tracks =
        m_animInfo ? EntryAt(m_animInfo->DynamicAttachmentMatList, clipIndex) : nullptr;
    if (!tracks || tracks->empty()) {
        return true;
    }
    // Within the shortest track, every attachment has a place. With tracks of 30 and 28 frames,
    // frame 27 passes and frame 28 does not.
    const int* shortest = EntryAt(m_animInfo->ShortestAttachmentTrack, clipIndex);
    return shortest && frame >= 0 && frame < *shortest;
}

Matrix4 GpuAnimator::AttachmentMatrixAt(int attachmentId, int clipIndex, int frame,
                                        bool logMissing) const {
    const Matrix4* place = AttachmentPlaceAt(attachmentId, clipIndex, frame, logMissing);
    return place ? m_localToWorldMatrix * *place : m_localToWorldMatrix;
}

void GpuAnimator::SetMeshEffect(int effectId) {
    if (EntryAt(CacheVariations, effectId)) {
        CurrentCacheVariationId = effectId;
        CurrentVariationMask = MaskOf(effectId);
    }
}

void GpuAnimator::ApplyMeshEffect(int effectId) {
    CurrentVariationMask |= MaskOf(effectId);
    UpdateMeshEffect();
}

void GpuAnimator::RemoveMeshEffect(int effectId) {
    CurrentVariationMask &= ~MaskOf(effectId);
    UpdateMeshEffect();
}

void GpuAnimator::RemoveAllMeshEffect() {
    CurrentVariationMask = 0;
    UpdateMeshEffect();
}

void GpuAnimator::UpdateMeshEffect() {
    // The highest bit picks the look: effects 1 and 3 make 0b101 and variation 3; taking 3 away
    // leaves 0b001 and variation 1; an empty mask gives 0.
    CurrentCacheVariationId = std::bit_width(CurrentVariationMask);
}

uint32_t GpuAnimator::MaskOf(int effectId) const {
    // Effect n has bit n - 1, which lets bit_width turn it back into n. Id 0, ids over 32 and ids
    // without a cache get no bit, so applying them leaves the mask as it was.
    const bool hasBit = effectId >= 1 && effectId <= std::numeric_limits<uint32_t>::digits;
    return hasBit && EntryAt(CacheVariations, effectId) ? 1u << (effectId - 1) : 0;
}

}  // namespace QM_AnimationSystem
