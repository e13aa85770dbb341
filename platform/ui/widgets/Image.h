#pragma once

#include "platform/ui/Sprite.h"
#include "platform/ui/widgets/Graphic.h"

namespace Platform::Ui {

/// How a partly filled image grows: from one side, or round its middle from twelve o'clock.
enum class FillMethod { FromLeft, FromRight, FromBottom, FromTop, Clockwise, CounterClockwise };

/// A sprite stretched over the rectangle, in nine slices if it has borders.
class Image : public Graphic {
public:
    static void Describe(FieldTable<Image>& table);

    /// A plain colour to begin with. With no sprite it shows nothing.
    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }

    /// How much of it shows; kept between 0 and 1.
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) { m_fillAmount = amount > 0 ? std::min(amount, 1.0f) : 0; }

    void Draw(ShapeList& list) override;

    FillMethod Fill = FillMethod::FromLeft;

    /// Whether the sprite keeps its proportions, in the middle of the rectangle.
    bool KeepAspect = false;
    /// Whether it keeps its proportions and covers the whole rectangle instead, cut to it: for a
    /// picture behind everything, which a screen of any shape shows to its edges.
    bool Cover = false;

private:
    Rect SpriteArea() const;
    Rect FilledPart(Rect area) const;
    /// The filled part, cut to the rectangle.
    Rect ShownPart(Rect area) const;

    std::shared_ptr<Sprite> m_sprite = Sprite::Solid();
    float m_fillAmount = 1;
};

}  // namespace Platform::Ui
