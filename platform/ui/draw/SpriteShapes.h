#pragma once

#include "platform/ui/Sprite.h"
#include "platform/ui/draw/ShapeList.h"

namespace Platform::Ui {

/// Stretches a sprite over `area`, keeping the size of its borders, and draws the part of that
/// which lies in `shown`.
void AddSprite(ShapeList& list, Sprite& sprite, const Rect& area, const Rect& shown,
               const Color& tint);

/// Draws a slice of the evenly stretched sprite, from twelve o'clock. `turns` is from -1 to 1, and
/// positive runs clockwise.
void AddSpriteSector(ShapeList& list, Sprite& sprite, const Rect& area, float turns,
                     const Color& tint);

}  // namespace Platform::Ui
