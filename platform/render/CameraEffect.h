#pragma once

#include <memory>

#include "platform/render/RenderTexture.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

/// Base of components that take part in the rendering of the camera on their object, while they are
/// enabled and in the order in which they were added. What a hook throws is logged.
class CameraEffect : public Component {
public:
    /// When OnRenderImage is called.
    enum class Stage { Never, BeforeTransparent, Final };

    /// Before the camera looks at its target or clears it.
    virtual void OnPreRender() {}

    /// When the picture is in the camera's target, image effects and all.
    virtual void OnPostRender() {}

    virtual Stage ImageStage() const { return Stage::Never; }

    /// Must fill `destination`. For the first effect of a stage, `source` has the depth buffer.
    virtual void OnRenderImage(const std::shared_ptr<RenderTexture>& /*source*/,
                               const std::shared_ptr<RenderTexture>& /*destination*/) {}
};

}  // namespace Platform
