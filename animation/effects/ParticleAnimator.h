#pragma once

#include "animation/effects/PooledAnimator.h"
#include "platform/render/particles/ParticleSystem.h"

namespace QM_AnimationSystem {

/// Drives a pooled particle system, and those below it.
class ParticleAnimator final : public PooledAnimator {
public:
    using PooledAnimator::PooledAnimator;

    void SetParticleInstance(Platform::ParticleSystem& particleInstance);

    Platform::ParticleSystem* ParticleSystemInstance() const {
        return static_cast<Platform::ParticleSystem*>(Instance());
    }

    bool IsPlaying() const override;

    using PooledAnimator::Play;
    void Play() override;
    /// Starts over, whatever the arguments.
    void Play(float start, float end, bool isLooping) override;
    /// Live particles run their course.
    void Stop() override;
    void Pause() override;

    /// Replaces the start colour and the colours over the lifetime; fading stays as it is.
    void SetTintColor(const Color& color) override;

    /// A factor of the speed that the system had when it was lent.
    void SetParticleSpeed(float speed);

private:
    float m_cachedSimulationSpeed = 1;
};

}  // namespace QM_AnimationSystem
