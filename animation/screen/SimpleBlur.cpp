/*
 * Passes the camera's picture to its destination in a single blit, so what becomes of the picture
 * is decided wholly by the `background` material.
 */
#include "animation/screen/SimpleBlur.h"

#include "platform/render/Graphics.h"

namespace QELM::Engine {

void SimpleBlur::Describe(Platform::FieldTable<SimpleBlur>& table) {
    table.Field("background", &SimpleBlur::background);
}

void SimpleBlur::OnRenderImage(const std::shared_ptr<Platform::RenderTexture>& source,
                               const std::shared_ptr<Platform::RenderTexture>& destination) {
    Platform::Graphics::Blit(source, destination, background.get());
}

}  // namespace QELM::Engine
