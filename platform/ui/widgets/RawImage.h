#pragma once

#include "platform/render/Texture.h"
#include "platform/ui/widgets/Graphic.h"

namespace Platform::Ui {

/// A whole texture, such as one that a camera draws into, stretched over the rectangle.
class RawImage : public Graphic {
public:
    static void Describe(FieldTable<RawImage>& table);

    /// With none it shows nothing.
    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { m_texture = std::move(texture); }

    void Draw(ShapeList& list) override;

private:
    std::shared_ptr<Texture> m_texture;
};

}  // namespace Platform::Ui
