/*
 * Keeps one list of the development components and either registers them or withholds them from
 * files. Registering also brings in the animation types and the loader for AnimationData records,
 * while withholding touches only the listed components.
 */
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
#include "platform/core/TypeInfo.h"

namespace QM_AnimationSystem {
namespace {

// Passes the classes as template arguments, since a list of types cannot be passed as a value. A
// component added here is covered by both functions below.
template <typename Action>
void ForEachDevComponent(Action&& action) {
    action.template
    operator()<AnimTest, CameraDrag, CameraSetUp, CpuSkinningTest, GpuTexSkinning, QuadShaderTest,
               SimpleRotation, SplineManager, GPU_Animation::GPU_AnimationManager>();
}

}  // namespace

void RegisterDevTypes() {
    RegisterAnimationTypes();
    ForEachDevComponent([]<typename... Classes>() { Platform::RegisterTypes<Classes...>(); });
    Platform::Assets::RegisterRecordLoader<AnimationData>();
}

void WithholdDevTypes(std::string_view reason) {
    ForEachDevComponent([reason]<typename... Classes>() {
        (Platform::Types::Withhold(typeid(Classes), std::string(reason)), ...);
    });
}

}  // namespace QM_AnimationSystem
