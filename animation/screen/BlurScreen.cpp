/*
 * Copies a picture of the screen, blurs it and hands it to an image widget. RenderToTarget picks
 * the source: the scene texture of PostEffects right away, or a copy of the whole frame through a
 * callback that PostEffects runs before its camera next draws. Both ways end in Blur, which needs
 * the material made in OnWake.
 */
#include "animation/screen/BlurScreen.h"

#include "animation/screen/PostEffects.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"

namespace QELM::Engine {
namespace {

namespace Graphics = Platform::Graphics;
namespace Screen = Platform::Screen;
using Platform::RenderTexture;

constexpr int HorizontalPass = 1;
constexpr int VerticalPass = 2;

}  // namespace

void BlurScreen::Describe(Platform::FieldTable<BlurScreen>& table) {
    table.Field("BlurUI", &BlurScreen::BlurUI)
        .Field("BlurTimes", &BlurScreen::BlurTimes)
        .Field("Image", &BlurScreen::Image)
        .Method("RenderToTarget", &BlurScreen::RenderToTarget);
}

void BlurScreen::RenderToTarget() {
    auto* post = Platform::SceneObject::FindComponent<PostEffects>();
    if (!post) {
        return;
    }
    if (!BlurUI) {
        Blur(post->OutputTexture());
        return;
    }
    post->OnPreRenderCalled.push_back(
        post->UpdateCamTexture([self = Platform::Handle(this)](const auto& screen) {
            // The callback runs later, when this component may be gone.
            if (self) {
                self->Blur(screen);
            }
        }));
}

void BlurScreen::OnWake() {
    m_blurMat = Platform::Material::Create("Custom/SuperBlurPostEffect");
    m_blurMat->SetFloat("_Radius", 1);
}

void BlurScreen::OnDisable() {
    TargetTexture.reset();
    if (Image) {
        Image->SetTexture(nullptr);
    }
}

void BlurScreen::Blur(const std::shared_ptr<RenderTexture>& source) {
    // Kept for later stills until OnDisable drops it.
    if (!TargetTexture) {
        TargetTexture = std::make_shared<RenderTexture>(Screen::Width(), Screen::Height());
    }
    const auto halfway = RenderTexture::Temporary(Screen::Width(), Screen::Height());
    // With BlurTimes at 0 this plain copy is the result. Otherwise each round blurs sideways into
    // the halfway texture and upright back again, as a pass should not read the texture it writes.
    Graphics::Blit(source, TargetTexture);
    for (int i = 0; i < BlurTimes; ++i) {
        Graphics::Blit(TargetTexture, halfway, m_blurMat.get(), HorizontalPass);
        Graphics::Blit(halfway, TargetTexture, m_blurMat.get(), VerticalPass);
    }
    if (Image) {
        Image->SetTexture(TargetTexture);
    }
}

}  // namespace QELM::Engine
