#pragma once

#include "animation/effects/PooledAnimator.h"
#include "platform/render/particles/TrailRenderer.h"

namespace QM_AnimationSystem {

/// Drives a pooled trail, which plays for as long as it emits.
class TrailAnimator final : public PooledAnimator {
public:
    using PooledAnimator::PooledAnimator;

    /// The template's trail gives the time and widths that speed and scale are factors of.
    void SetTrailInstance(Platform::TrailRenderer& trailInstance,
                          const Platform::TrailRenderer& sourceTrailInstance);

    Platform::TrailRenderer* TrailRendererInstance() const {
        return static_cast<Platform::TrailRenderer*>(Instance());
    }

    bool IsPlaying() const override;

    using PooledAnimator::Play;
    void Play() override { SetEmitting(true); }
    /// The ribbon fades as its points expire.
    void Stop() override { SetEmitting(false); }

    void Spawn(const Vector3& position, const Quaternion& rotation, const Vector3& scale) override;
    void Destroy() override;

    /// The widths follow the scale's x.
    void UpdateMatrix() override;

    /// Does nothing while the trail's renderer is disabled.
    void SetTintColor(const Color& color) override;

    /// A faster trail is shorter. Only speeds above 0 count.
    void SetTrailSpeed(float speed);

private:
    void SetEmitting(bool emitting);

    float m_cachedSimulationTime = 0;
    float m_defaultStartWidth = 0;
    float m_defaultEndWidth = 0;
};

}  // namespace QM_AnimationSystem
