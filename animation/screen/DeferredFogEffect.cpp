/*
 * Draws the camera's picture through the fog shader, handing it the corners of the far plane with
 * each picture.
 */
#include "animation/screen/DeferredFogEffect.h"

#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"

namespace QELM::Engine {

void DeferredFogEffect::Describe(Platform::FieldTable<DeferredFogEffect>& table) {
    table.Requires<Platform::Camera>().Field("deferredFog", &DeferredFogEffect::deferredFog);
}

void DeferredFogEffect::OnRenderImage(const std::shared_ptr<Platform::RenderTexture>& source,
                                      const std::shared_ptr<Platform::RenderTexture>& destination) {
    // Made for the first picture and then kept, so deferredFog must be set before that.
    if (!m_fogMaterial) {
        m_fogMaterial.emplace(deferredFog);
    }
    const Platform::Camera& camera = *GetComponent<Platform::Camera>();
    const float far = camera.FarClip;
    // Worked out anew each time, as the camera's settings may change. Half extents of 80 and 45 at
    // a far plane of 100 give (-80, -45, 100, 0) as the first corner.
    const Platform::Vector2 half = camera.HalfExtentsAt(far);
    const Platform::Vector4 corners[] = {{-half.x, -half.y, far, 0},
                                         {half.x, -half.y, far, 0},
                                         {-half.x, half.y, far, 0},
                                         {half.x, half.y, far, 0}};
    m_fogMaterial->SetVectorArray("_FrustumCorners", corners);
    Platform::Graphics::Blit(source, destination, &*m_fogMaterial);
}

}  // namespace QELM::Engine
