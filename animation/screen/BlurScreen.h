#pragma once

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/widgets/RawImage.h"

namespace QELM::Engine {

/// Shows a blurred still of the screen in an image, as the backdrop of a dialog. The still goes
/// when the component is disabled.
class BlurScreen : public Platform::Component {
public:
    static void Describe(Platform::FieldTable<BlurScreen>& table);

    /// Takes the still: of the scene at once, or with BlurUI of the whole screen, before the next
    /// frame is drawn. Does nothing in a scene without PostEffects.
    void RenderToTarget();

    std::shared_ptr<Platform::RenderTexture> TargetTexture;
    bool BlurUI = false;
    int BlurTimes = 2;
    Platform::Handle<Platform::Ui::RawImage> Image;

protected:
    void OnWake() override;
    void OnDisable() override;

private:
    void Blur(const std::shared_ptr<Platform::RenderTexture>& source);

    std::shared_ptr<Platform::Material> m_blurMat;
};

}  // namespace QELM::Engine
