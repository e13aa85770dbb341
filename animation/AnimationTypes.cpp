/*
 * Registers the animation side of the program in one place: the renderer's types, then the
 * managers and misc animations, then a loader for each kind of record asset.
 */
#include "animation/AnimationTypes.h"

#include "animation/AnimationModelCollection.h"
#include "animation/beams/LineAnimationManager.h"
#include "animation/effects/MiscAnimations.h"
#include "animation/effects/ParticleManager.h"
#include "animation/models/AnimationUnitData.h"
#include "animation/models/GpuAnimationManager.h"
#include "animation/models/MeshEffectCollection.h"
#include "platform/assets/Assets.h"
#include "platform/render/RenderTypes.h"

namespace QM_AnimationSystem {

void RegisterAnimationTypes() {
    Platform::RegisterRenderTypes();
    Platform::RegisterTypes<GpuAnimationManager, ParticleManager, LineAnimationManager,
                            GeneralMiscAnimation, MiscIndicator, MiscParticle, MiscRallyPoint,
                            MiscScaling>();
    // Record assets are registered one by one, apart from the types above; a new kind needs a line
    // of its own here.
    Platform::Assets::RegisterRecordLoader<AnimationModelCollection>();
    Platform::Assets::RegisterRecordLoader<AnimationUnitData>();
    Platform::Assets::RegisterRecordLoader<MeshEffectCollection>();
}

}  // namespace QM_AnimationSystem
