#pragma once

#include "animation/effects/EffectAnimator.h"

namespace QM_AnimationSystem {

/// The playhead of a flipbook: a quad that shows one cell of a sheet at a time. It keeps showing
/// its frame when it has stopped.
class SequenceImageAnimator : public EffectAnimator {
public:
    SequenceImageAnimator(int id, std::string type) : EffectAnimator(id, std::move(type)) {}

    /// Takes the grid, the rate and the looping from a flipbook or beam material.
    void ReadSheet(const Material& material);

    using EffectAnimator::Play;
    /// `start` and `end` are fractions of the sheet.
    void Play(float start, float end, bool isLooping) override;
    void Play() override { Play(0.0f, 1.0f, LoopStatus); }
    void Stop() override;
    void Pause() override;
    void Resume() override;
    int GetClipCount() const override { return IsStatic ? 0 : 1; }
    void Destroy() override {}

    /// Advances by the engine's frame time.
    void UpdateAnimation();

    void SetTintColor(const Color& color) override { TintColor = color.ToVector(); }

    /// Leaves the rotation as it is.
    void Move(const Vector3& position, const Quaternion& rotation) override;
    void UpdateMatrix() override;
    Matrix4 LocalToWorldMatrix() const override { return m_localToWorldMatrix; }

    /// Finds its draw cache in the manager; NoId when its material was not loaded.
    int TypeId = NoId;

    Vector4 TintColor{1};

    int RowCount = 0;
    int ColCount = 0;
    int FrameCount = 0;
    /// Frames a second at speed 1.
    float BasicFrameRate = 30;
    /// A still image never plays.
    bool IsStatic = false;
    /// Whether Play() loops.
    bool LoopStatus = true;

    float CurrentFrame = 0;
    int CurrentFrameIndex = 0;
    /// How far the playhead is past the frame shown.
    float TransitionValue = 0;

protected:
    Matrix4 m_localToWorldMatrix{1};

private:
    float m_cachedSpeed = 0;

    // The running play; its end lies one past the last frame.
    bool m_currentLoopingStatus = false;
    int m_startFrame = 0;
    int m_endFrame = 0;
};

}  // namespace QM_AnimationSystem
