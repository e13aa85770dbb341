#include "animation/effects/ParticleSystemManager.h"

#include "animation/effects/ParticleAnimator.h"

namespace QM_AnimationSystem {
namespace {

std::unique_ptr<PooledAnimator> MakeSystemAnimator(int id, std::string type,
                                                   Platform::Component& instance,
                                                   const Platform::Component&) {
    auto animator = std::make_unique<ParticleAnimator>(id, std::move(type));
    animator->SetParticleInstance(static_cast<Platform::ParticleSystem&>(instance));
    animator->SetParticleSpeed(1);
    return animator;
}

}  // namespace

ParticleSystemManager::ParticleSystemManager(Platform::Transform& parent)
    : PooledEffectManager(
          parent, {.Folder = "Assets/BakedAssets/Effect/",
                   .LogsEachTemplate = false,
                   .NoComponentText = "There's no particlesystem attached to the gameobject",
                   .FinishedText = "Finishing loading particle system prefabs",
                   .FindSource = FirstOf<Platform::ParticleSystem>,
                   .MakeAnimator = MakeSystemAnimator}) {}

}  // namespace QM_AnimationSystem
