/*
 * Configures the shared pooled effect manager for trails: the asset folder, the log texts, how to
 * find the trail on a template, and how to wrap an instance in an animator.
 */
#include "animation/effects/TrailManager.h"

#include "animation/effects/TrailAnimator.h"

namespace QM_AnimationSystem {
namespace {

std::unique_ptr<PooledAnimator> MakeTrailAnimator(int id, std::string type,
                                                  Platform::Component& instance,
                                                  const Platform::Component& source) {
    auto animator = std::make_unique<TrailAnimator>(id, std::move(type));
    // Both casts rely on FindSource below, which looks for a TrailRenderer; the two must change
    // together.
    animator->SetTrailInstance(static_cast<Platform::TrailRenderer&>(instance),
                               static_cast<const Platform::TrailRenderer&>(source));
    // Needs the time cached by the call above, and replaces whatever time a reused instance still
    // had.
    animator->SetTrailSpeed(1);
    return animator;
}

}  // namespace

TrailManager::TrailManager(Platform::Transform& parent)
    : PooledEffectManager(
          parent, {.Folder = "Assets/BakedAssets/Effect/Trails/",
                   .LogsEachTemplate = true,
                   .NoComponentText = "There's no trail renderer attached to the game object",
                   .FinishedText = "Finishing loading all particle effects",
                   .FindSource = FirstOf<Platform::TrailRenderer>,
                   .MakeAnimator = MakeTrailAnimator}) {}

}  // namespace QM_AnimationSystem
