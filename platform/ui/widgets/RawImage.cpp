/*
 * Draws the whole texture as a single tinted quad over the rectangle, or nothing while no texture
 * is set.
 */
#include "platform/ui/widgets/RawImage.h"

#include "platform/ui/draw/ShapeList.h"

namespace Platform::Ui {

void RawImage::Describe(FieldTable<RawImage>& table) {
    table.Base<Graphic>().Field("Texture", &RawImage::m_texture);
}

void RawImage::Draw(ShapeList& list) {
    if (m_texture) {
        list.AddQuad(GetRect().LocalRect(), {0, 0, 1, 1}, {Tint(), m_texture, Texels::Plain});
    }
}

}  // namespace Platform::Ui
