/*
 * Draws a sprite in two steps: SpriteArea places the whole picture, then the fill decides how much
 * of it shows. Round fills pass a signed number of turns, while straight fills cut a rectangle out
 * of the area.
 */
#include "platform/ui/widgets/Image.h"

#include "platform/ui/draw/SpriteShapes.h"

namespace Platform::Ui {

void Image::Describe(FieldTable<Image>& table) {
    table.Base<Graphic>()
        .Field("Sprite", &Image::m_sprite)
        .Field("Fill", &Image::Fill)
        .Property("FillAmount", &Image::FillAmount, &Image::SetFillAmount)
        .Field("KeepAspect", &Image::KeepAspect)
        .Field("Cover", &Image::Cover);
}

void Image::Draw(ShapeList& list) {
    if (!m_sprite || m_fillAmount == 0) {
        return;
    }
    const Rect area = SpriteArea();
    if (Fill == FillMethod::Clockwise || Fill == FillMethod::CounterClockwise) {
        const float turns = Fill == FillMethod::Clockwise ? m_fillAmount : -m_fillAmount;
        AddSpriteSector(list, *m_sprite, area, turns, Tint());
    } else {
        AddSprite(list, *m_sprite, area, ShownPart(area), Tint());
    }
}

Rect Image::SpriteArea() const {
    const Rect rect = GetRect().LocalRect();
    if (!KeepAspect && !Cover) {
        return rect;
    }
    // Needs a sprite, which Draw has checked. A 50 by 50 sprite in a 200 by 100 rectangle has
    // ratios 4 and 2: keeping the aspect gives 100 by 100, covering gives 200 by 200. Cover wins
    // if both are set.
    const Vector2 ratio = rect.Size() / m_sprite->Size();
    const float scale = Cover ? std::max(ratio.x, ratio.y) : std::min(ratio.x, ratio.y);
    const Vector2 reach = m_sprite->Size() * scale / 2.0f;
    return Rect::FromCorners(rect.Center() - reach, rect.Center() + reach);
}

Rect Image::ShownPart(Rect area) const {
    const Rect filled = FilledPart(area);
    if (!Cover) {
        return filled;
    }
    const Rect rect = GetRect().LocalRect();
    return Rect::FromCorners(glm::max(filled.Min(), rect.Min()),
                             glm::min(filled.Max(), rect.Max()));
}

Rect Image::FilledPart(Rect area) const {
    // The unfilled share is taken off the side opposite the start: FromLeft at 0.25 on a width of
    // 200 removes 150 from the right.
    const Vector2 empty = area.Size() * (1 - m_fillAmount);
    return Edges{.Left = Fill == FillMethod::FromRight ? empty.x : 0,
                 .Bottom = Fill == FillMethod::FromTop ? empty.y : 0,
                 .Right = Fill == FillMethod::FromLeft ? empty.x : 0,
                 .Top = Fill == FillMethod::FromBottom ? empty.y : 0}
        .Inset(area);
}

}  // namespace Platform::Ui
