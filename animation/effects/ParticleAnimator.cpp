#include "animation/effects/ParticleAnimator.h"

namespace QM_AnimationSystem {

using Platform::ParticleSystem;

void ParticleAnimator::SetParticleInstance(ParticleSystem& particleInstance) {
    SetInstance(particleInstance);
    m_cachedSimulationSpeed = particleInstance.SimulationSpeed;
}

bool ParticleAnimator::IsPlaying() const {
    const ParticleSystem* system = ParticleSystemInstance();
    return system && system->IsPlaying();
}

void ParticleAnimator::Play() {
    if (ParticleSystem* system = ParticleSystemInstance()) {
        system->Play();
    }
}

void ParticleAnimator::Play(float, float, bool) {
    if (IsPlaying()) {
        Stop();
    }
    Play();
}

void ParticleAnimator::Stop() {
    if (ParticleSystem* system = ParticleSystemInstance()) {
        system->Stop();
    }
}

void ParticleAnimator::Pause() {
    if (ParticleSystem* system = ParticleSystemInstance()) {
        system->Pause();
    }
}

void ParticleAnimator::SetTintColor(const Color& color) {
    if (ParticleSystem* system = ParticleSystemInstance()) {
        system->StartColor = color;
        if (system->ColorOverLifetime) {
            system->ColorOverLifetime->Tint(color);
        }
    }
}

void ParticleAnimator::SetParticleSpeed(float speed) {
    if (ParticleSystem* system = ParticleSystemInstance()) {
        system->SimulationSpeed = m_cachedSimulationSpeed * speed;
    }
}

}  // namespace QM_AnimationSystem
