#pragma once

#include <span>

#include "animation/BaseAnimator.h"
#include "animation/models/AnimationInfo.h"
#include "platform/core/Prefetch.h"

namespace QM_AnimationSystem {

class VertexCache;

enum class AnimEventStatus : uint8_t { Waiting = 0, Avaliable = 1, Consumed = 2 };

/// The playback state of one model: which frame to show, which to blend towards, and by how much.
/// It moves on once with every UpdateMatrix. A change of clip blends for the length of one frame.
///
/// Frames count from the start of their clip. The fields that end in ClipId hold clip indices.
class GpuAnimator final : public BaseAnimator {
public:
    GpuAnimator(int id, std::string type) : BaseAnimator(id, std::move(type)) {}

    /// Null until it is set; an animator without clips is static.
    const AnimationInfo* AnimInfo() const { return m_animInfo.get(); }
    const AnimationInfo* GetInfo() const { return AnimInfo(); }
    void SetAnimInfo(std::shared_ptr<const AnimationInfo> info);

    /// A static animator never plays.
    bool IsStatic() const { return m_isStatic; }
    void SetIsStatic(bool isStatic) { m_isStatic = isStatic || GetClipCount() == 0; }

    // A clip that the model lacks is ignored. The first clip ever played starts at frame 0; one
    // that is blended into starts, and loops, at frame 1.
    void Play(std::string_view clipName) override;
    void Play(int clipId) override;
    void Play(int id, float start, float end, bool isLooping) override;

    /// Goes on from where it stands.
    void Play() override;
    void Stop() override { m_isPlaying = false; }
    void Pause() override;
    void Resume() override;
    int GetClipCount() const override { return m_animInfo ? m_animInfo->ClipCount : 0; }
    void Destroy() override {}

    void SetTintColor(const Color& color) override { TintColor = color.ToVector(); }

    /// Also advances playback.
    void UpdateMatrix() override;
    Matrix4 LocalToWorldMatrix() const override { return m_localToWorldMatrix; }

    /// Advances by the engine's frame time.
    void UpdateAnimation();

    void InitEventStatus();
    /// Makes available the current clip's events whose frame has come.
    void UpdateEvent();
    void ResetEvent();
    /// Collects the numbers of the available events. The list is good until the next call.
    const std::vector<int>& RetriveActiveEventId();

    /// In world space. A missing track is logged, and gives the model's own matrix.
    Matrix4 GetAttachmentMatrix(int attachmentId) const;
    Matrix4 GetNextFrameAttachmentMatrix(int attachmentId) const;
    /// In world space, blended between the two frames as the model is. `logMissing` false leaves
    /// out the log, for a pose whose tracks LogMissingAttachment has checked since the last update.
    Pose GetBlendedAttachmentPose(int attachmentId, bool logMissing = true) const;
    /// Logs what GetBlendedAttachmentPose would, and works out nothing.
    void LogMissingAttachment(int attachmentId) const;
    /// Whether both frames that are blended place each of the model's attachments, so that no
    /// pose of one logs.
    bool PlacesEveryAttachment() const {
        return PlacesEveryAttachmentAt(CurrentAnimationClipId, CurrentFrameIndex) &&
               PlacesEveryAttachmentAt(NextAnimationClipId, NextFrameIndex);
    }

    // An effect that the model has no variation for changes nothing. Of several that are applied,
    // the highest shows.
    void SetMeshEffect(int effectId);
    void ApplyMeshEffect(int effectId);
    void RemoveMeshEffect(int effectId);
    void RemoveAllMeshEffect();

    /// Chooses the variation that the mask calls for.
    void UpdateMeshEffect();

    /// Asks for the memory that drawing reads, which lies together.
    void PrefetchDrawnState() const {
        const auto* first = reinterpret_cast<const char*>(&m_isVisibale);
        const auto* last = reinterpret_cast<const char*>(&m_animInfo + 1) - 1;
        for (const char* line = first; line < last; line += Platform::CacheLine) {
            Platform::Prefetch(line);
        }
        Platform::Prefetch(last);
    }

    // What drawing reads comes first, just after the base's visibility, so that it takes as few
    // cache lines as it can.

    /// The manager's draw caches for this model, one a mesh effect.
    std::span<const std::unique_ptr<VertexCache>> CacheVariations;
    int CurrentCacheVariationId = 0;

    /// The clip being played, and the one coming next; the same clip with no change pending.
    int CurrentAnimationClipId = 0;
    /// The frame shown.
    int CurrentFrameIndex = 0;
    int NextAnimationClipId = 0;
    /// A frame of the next clip.
    int NextFrameIndex = 0;
    /// From 0 at the current frame to 1 at the next.
    float TransitionValue = 0;

    Vector4 TintColor{1};
    Vector4 TeamColor{1};

private:
    Matrix4 m_localToWorldMatrix{1};
    std::shared_ptr<const AnimationInfo> m_animInfo;

public:
    /// Bit n stands for effect n + 1.
    uint32_t CurrentVariationMask = 0;

    // The ranges of the two clips; an end lies one past the last frame.
    int CurrentClipStartFrame = 0;
    int CurrentClipEndFrame = 0;
    int NextClipStartFrame = 0;
    int NextClipEndFrame = 0;
    bool CurrentClipLoopStatus = false;
    bool NextClipLoopStatus = false;

    /// The playhead.
    float CurrentFrame = 0;

private:
    /// NoId when there is nothing to play.
    int PlayableIndex(int clipId) const;
    bool HasPendingClip() const { return CurrentAnimationClipId != NextAnimationClipId; }
    void SetNextClip(int index, int start, int end, bool isLooping);
    void EnterNextClip(int start);
    void StartPlaying(int start);

    void AdvanceTransition(float step);
    void AdvanceClip(float step);
    void ChooseNextFrame();

    /// In the model's own space; null when the model's matrix stands for it. A clip that has
    /// tracks but not this frame of this attachment is logged when `logMissing` is set.
    const Matrix4* AttachmentPlaceAt(int attachmentId, int clipIndex, int frame,
                                     bool logMissing) const;
    Matrix4 AttachmentMatrixAt(int attachmentId, int clipIndex, int frame, bool logMissing) const;
    bool PlacesEveryAttachmentAt(int clipIndex, int frame) const;
    uint32_t MaskOf(int effectId) const;

    bool m_isStatic = true;
    bool m_noCurrentClip = true;
    bool m_isSwitchingClip = false;
    /// Runs to 1, or to -1 when playing backwards.
    float m_switchingProgress = 0;
    float m_cachedSpeed = 0;
    float m_basicFrameRate = AnimationInfo::FrameRate;

    /// By event number.
    std::vector<AnimEventStatus> m_eventStatusDict;
    std::vector<int> m_activeTriggerList;
};

}  // namespace QM_AnimationSystem
