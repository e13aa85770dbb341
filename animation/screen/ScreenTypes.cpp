/*
 * Registers what scenes and assets need from here in one call: first the render and UI types, then
 * the components, then a loader for the shader collection.
 */
#include "animation/screen/ScreenTypes.h"

#include "animation/screen/BlurScreen.h"
#include "animation/screen/DeferredFogEffect.h"
#include "animation/screen/EmissiveOscillator.h"
#include "animation/screen/Lightening.h"
#include "animation/screen/PostEffects.h"
#include "animation/screen/QuickGlow.h"
#include "animation/screen/ReplacementShaderEffect.h"
#include "animation/screen/ShaderCollection.h"
#include "animation/screen/ShadowCamera.h"
#include "animation/screen/SimpleBlur.h"
#include "platform/assets/Assets.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Ui.h"

namespace QELM::Engine {

void RegisterScreenTypes() {
    Platform::RegisterRenderTypes();
    Platform::Ui::RegisterUiTypes();
    // A new component has to be added to this list to be registered here.
    Platform::RegisterTypes<BlurScreen, DeferredFogEffect, EmissiveOscillator, Lightening,
                            PostEffects, QuickGlow, ReplacementShaderEffect, ShadowCamera,
                            SimpleBlur>();
    // ShaderCollection is an asset and not a component, so it gets a loader instead of a place in
    // the list above.
    Platform::Assets::RegisterRecordLoader<ShaderCollection>();
}

}  // namespace QELM::Engine
