#include "animation/effects/MiscManager.h"

#include "animation/effects/MiscAnimator.h"

namespace QM_AnimationSystem {
namespace {

std::unique_ptr<PooledAnimator> MakeMiscAnimator(int id, std::string type,
                                                 Platform::Component& instance,
                                                 const Platform::Component&) {
    auto animator = std::make_unique<MiscAnimator>(id, std::move(type));
    animator->SetMiscInstance(static_cast<GeneralMiscAnimation&>(instance));
    animator->SetTrailSpeed(1);
    return animator;
}

}  // namespace

MiscManager::MiscManager(Platform::Transform& parent)
    : PooledEffectManager(
          parent, {.Folder = "Assets/BakedAssets/Effect/Misc/",
                   .LogsEachTemplate = true,
                   .NoComponentText = "There's no misc animation attached to the game object",
                   .FinishedText = "Finishing loading all particle effects",
                   .FindSource = FirstOf<GeneralMiscAnimation>,
                   .MakeAnimator = MakeMiscAnimator}) {}

}  // namespace QM_AnimationSystem
