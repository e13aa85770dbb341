/*
 * Adds a glow to the camera's picture: Blurred makes a shrunken, softened copy, and AddMaterial
 * combines it with the sharp picture on the way to the destination. The settings are passed to the
 * materials with each picture, so changes show at once.
 */
#include "animation/screen/QuickGlow.h"

#include "platform/render/Graphics.h"

namespace QELM::Engine {
namespace {

namespace Graphics = Platform::Graphics;
using Platform::RenderTexture;

/// Brings the largest texture down to one texel.
constexpr int MaxDownRes = 14;

}  // namespace

void QuickGlow::Describe(Platform::FieldTable<QuickGlow>& table) {
    table.Field("BlurMaterial", &QuickGlow::BlurMaterial)
        .Field("AddMaterial", &QuickGlow::AddMaterial)
        .Field("DownRes", &QuickGlow::DownRes)
        .Field("Iterations", &QuickGlow::Iterations)
        .Field("Size", &QuickGlow::Size)
        .Field("Intensity", &QuickGlow::Intensity);
}

QuickGlow::Stage QuickGlow::ImageStage() const {
    // OnRenderImage uses both materials without checking them and relies on this.
    return BlurMaterial && AddMaterial ? Stage::Final : Stage::Never;
}

void QuickGlow::OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                              const std::shared_ptr<RenderTexture>& destination) {
    BlurMaterial->SetFloat("_Size", Size);
    AddMaterial->SetFloat("_Intensity", Intensity);

    const auto sharp = RenderTexture::Temporary(source->Width(), source->Height());
    Graphics::Blit(source, sharp);
    AddMaterial->SetTexture("_BlendTex", Blurred(source));
    Graphics::Blit(sharp, destination, AddMaterial.get());
}

std::shared_ptr<RenderTexture> QuickGlow::Blurred(
    const std::shared_ptr<RenderTexture>& source) const {
    // Each step halves the sides: 2 turns 1920 x 1080 into 480 x 270. Negative values count as 0,
    // and a side that would reach 0 stays at 1.
    const int shift = std::clamp(DownRes, 0, MaxDownRes);
    const int width = std::max(source->Width() >> shift, 1);
    const int height = std::max(source->Height() >> shift, 1);
    std::shared_ptr<RenderTexture> blurred = RenderTexture::Temporary(width, height);
    Graphics::Blit(source, blurred);
    for (int i = 0; i < Iterations; ++i) {
        // A round reads one texture and writes another. With no rounds the copy is merely
        // shrunken.
        const auto next = RenderTexture::Temporary(width, height);
        Graphics::Blit(blurred, next, BlurMaterial.get());
        blurred = next;
    }
    return blurred;
}

}  // namespace QELM::Engine
