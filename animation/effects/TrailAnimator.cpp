/*
 * Plays a ribbon by switching its emission on and off, and derives its widths and lifetime from
 * values read off the template. SetTrailInstance has to come before changes of speed or scale,
 * since those base values are 0 until then. Without an instance the trail steps are skipped, but
 * the pooled base's steps still run.
 */
#include "animation/effects/TrailAnimator.h"

namespace QM_AnimationSystem {

using Platform::TrailRenderer;

void TrailAnimator::SetTrailInstance(TrailRenderer& trailInstance,
                                     const TrailRenderer& sourceTrailInstance) {
    SetInstance(trailInstance);
    // Read from the template, because an instance that was used before may still have the time and
    // widths of that use.
    m_cachedSimulationTime = sourceTrailInstance.Time;
    m_defaultStartWidth = sourceTrailInstance.StartWidth;
    m_defaultEndWidth = sourceTrailInstance.EndWidth;
}

bool TrailAnimator::IsPlaying() const {
    const TrailRenderer* trail = TrailRendererInstance();
    return trail && trail->Emitting;
}

void TrailAnimator::SetEmitting(bool emitting) {
    if (TrailRenderer* trail = TrailRendererInstance()) {
        trail->Emitting = emitting;
    }
}

void TrailAnimator::Spawn(const Vector3& position, const Quaternion& rotation,
                          const Vector3& scale) {
    PooledAnimator::Spawn(position, rotation, scale);
    // No streak may join the object's last place to this one.
    if (TrailRenderer* trail = TrailRendererInstance()) {
        trail->Clear();
    }
}

void TrailAnimator::Destroy() {
    if (TrailRenderer* trail = TrailRendererInstance()) {
        // The object may be used again, so its points and its start and end colours are reset
        // before the base's Destroy.
        trail->Clear();
        trail->SetStartColor(Color::White);
        trail->SetEndColor(Color::White);
    }
    PooledAnimator::Destroy();
}

void TrailAnimator::UpdateMatrix() {
    PooledAnimator::UpdateMatrix();
    if (TrailRenderer* trail = TrailRendererInstance()) {
        // Computed from the defaults, so repeated calls do not compound: a default of 0.4 at scale
        // 2 gives 0.8 each time.
        trail->StartWidth = m_defaultStartWidth * Scale.x;
        trail->EndWidth = m_defaultEndWidth * Scale.x;
    }
}

void TrailAnimator::SetTintColor(const Color& color) {
    TrailRenderer* trail = TrailRendererInstance();
    if (trail && trail->Enabled()) {
        trail->SetStartColor(color);
        trail->SetEndColor(color);
        trail->ColorGradient.Tint(color);
    }
}

void TrailAnimator::SetTrailSpeed(float speed) {
    TrailRenderer* trail = TrailRendererInstance();
    if (trail && speed > 0) {
        // A template time of 2 gives 0.5 at speed 4, and 2 again at speed 1.
        trail->Time = m_cachedSimulationTime / speed;
    }
}

}  // namespace QM_AnimationSystem
