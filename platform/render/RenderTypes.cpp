/*
 * Registers component types and asset loaders, then hooks rendering into the frame loop: the
 * effects phase moves the renderers on and the render phase draws. A reset of the loop resets the
 * pipeline and restarts the particle seeds.
 */
#include "platform/render/RenderTypes.h"

#include <mutex>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Pipeline.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/render/particles/TrailRenderer.h"
#include "platform/scene/FrameLoop.h"

namespace Platform {

void RegisterRenderTypes() {
    static std::once_flag once;
    // A second registration would add the steps again, and renderers would advance twice a frame.
    std::call_once(once, [] {
        RegisterTypes<Camera, Light, Renderer, MeshRenderer, ParticleSystem, TrailRenderer>();
        RenderAssets::RegisterLoaders();
        FrameLoop::AddPermanent(Phase::Effects, Renderer::AdvanceAll);
        FrameLoop::AddPermanent(Phase::Render, [] { Pipeline::Instance().RenderFrame(); });
        FrameLoop::OnReset([] {
            Pipeline::Instance().Reset();
            ParticleSystem::RestartSeeds();
        });
    });
}

}  // namespace Platform
