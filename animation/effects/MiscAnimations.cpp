#include "animation/effects/MiscAnimations.h"

#include "platform/render/particles/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"

namespace QM_AnimationSystem {

namespace Tweens = Platform::Tweens;
using Platform::Ease;
using Platform::ParticleSystem;
using Platform::Transform;

void MiscChildAnimation::Init() {
    child = GetTransform().Find("mesh");
    if (child) {
        Rewind(*child);
    } else {
        Log::Error("The misc animation {} has no child called \"mesh\".", Owner().Path());
    }
}

void MiscChildAnimation::Play() {
    if (!child) {
        Init();
    }
    if (child) {
        child->Owner().SetActive(true);
        Animate(*child);
    }
}

void MiscChildAnimation::Stop() {
    if (child) {
        Rewind(*child);
        Tweens::Kill(*child);
    }
}

void MiscIndicator::Animate(Transform& mesh) {
    // The spin of an earlier play would never end by itself.
    Tweens::Kill(mesh);
    mesh.SetLocalScale(Vector3(0));
    mesh.SetEulerAngles(Vector3(0));
    Tweens::Scale(mesh, Vector3(1), ScalingUpTime).SetEase(Ease::OutSine);
    Tweens::Rotate(mesh, rotateVector, rotateTimeEachRound, Tweens::Turn::Full)
        .SetEase(Ease::Linear)
        .SetLoops(Platform::LoopForever, Platform::LoopType::Incremental);
    StartTask(WaitForAnimation());
}

void MiscRallyPoint::Rewind(Transform& mesh) {
    constexpr float DropHeight = 0.2f;
    mesh.SetLocalScale(Vector3(0));
    mesh.SetLocalPosition({0, DropHeight, 0});
}

void MiscRallyPoint::Animate(Transform& mesh) {
    Tweens::Scale(mesh, Vector3(1), ScalingUpTime).SetEase(Ease::OutBack);
    Tweens::Move(mesh, Vector3(0), moveTime).SetEase(Ease::InSine).SetDelay(delay);
}

void MiscScaling::Rewind(Transform& mesh) {
    mesh.SetLocalScale(Vector3(0));
}

void MiscScaling::Animate(Transform& mesh) {
    Tweens::Scale(mesh, Vector3(1), ScalingUpTime).SetEase(Ease::OutBack);
}

void MiscParticle::Init() {
    const auto found = Owner().GetComponentsInChildren<ParticleSystem>();
    children.assign(found.begin(), found.end());
    if (found.empty()) {
        Log::Error("The misc animation {} has no particle system.", Owner().Path());
    } else {
        TotalTime = found.front()->Duration;
    }
}

void MiscParticle::Play() {
    if (children.empty()) {
        Init();
    }
    for (ParticleSystem* system : children) {
        if (system) {
            system->Simulate(0);
            system->Owner().SetActive(true);
            system->Play();
        }
    }
}

void MiscParticle::Stop() {
    for (ParticleSystem* system : children) {
        if (system) {
            system->Stop();
            system->Owner().SetActive(false);
            Tweens::Kill(*system);
        }
    }
}

}  // namespace QM_AnimationSystem
