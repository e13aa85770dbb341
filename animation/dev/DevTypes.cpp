#include "animation/dev/DevTypes.h"

#include "animation/AnimationTypes.h"
#include "animation/dev/AnimTest.h"
#include "animation/dev/CameraDrag.h"
#include "animation/dev/CameraSetUp.h"
#include "animation/dev/CpuSkinningTest.h"
#include "animation/dev/GPU_AnimationManager.h"
#include "animation/dev/GpuTexSkinning.h"
#include "animation/dev/QuadShaderTest.h"
#include "animation/dev/SimpleRotation.h"
#include "animation/dev/SplineManager.h"
#include "platform/assets/Assets.h"

namespace QM_AnimationSystem {

void RegisterDevTypes() {
    RegisterAnimationTypes();
    Platform::RegisterTypes<AnimTest, CameraDrag, CameraSetUp, CpuSkinningTest, GpuTexSkinning,
                            QuadShaderTest, SimpleRotation, SplineManager,
                            GPU_Animation::GPU_AnimationManager>();
    Platform::Assets::RegisterRecordLoader<AnimationData>();
}

}  // namespace QM_AnimationSystem
