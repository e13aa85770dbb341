#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/DrawQueue.h"
#include "platform/render/Graphics.h"

namespace Platform {

class CameraEffect;

/// Takes a frame from the scene to the back end. Others reach it through Graphics.
class Pipeline {
public:
    static Pipeline& Instance();

    void RenderFrame();

    /// Draws into the present target with the present view.
    void Draw(const DrawItem& item, const Shader& shader, int pass, bool ignoreDepth = false);

    /// Leaves the present target as it was.
    void Blit(const std::shared_ptr<RenderTexture>& source,
              const std::shared_ptr<RenderTexture>& destination, const Material* material,
              int pass);

    /// Forgets global values and waiting draws. Listeners stay.
    void Reset();

    const RenderStats& LastFrame() const { return m_lastFrame; }

    DrawQueue Queue;
    PropertyBlock Globals;
    Event<Camera&> AfterScene;
    Event<> Overlay;
    bool SupportsInstancing = true;

private:
    using Effects = std::vector<Handle<CameraEffect>>;

    Pipeline() { Reset(); }

    void RenderCamera(Camera& camera);
    void RenderScene(Camera& camera, const Effects& opaqueEffects);
    void DrawEntries(const Camera& camera, std::span<const DrawList::Entry> entries);
    void RenderOverlay();

    /// Passes the present target through the effects and leaves the outcome in `destination`.
    void ApplyEffects(const Effects& effects, const std::shared_ptr<RenderTexture>& destination);

    void SetTarget(std::shared_ptr<RenderTexture> target);
    void SetView(const Matrix4& eyeToWorld, const Matrix4& projection);

    DrawList m_list;
    PropertyBlock m_blitBlock;
    std::shared_ptr<RenderTexture> m_target;
    bool m_screenIsDrawn = false;
    RenderStats m_thisFrame;
    RenderStats m_lastFrame;
};

}  // namespace Platform
