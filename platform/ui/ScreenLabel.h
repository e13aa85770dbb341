#pragma once

#include <string_view>

#include "platform/geometry/Color.h"

namespace Platform::Ui {

class ShapeList;

/// Text over everything else that needs no objects, for read-outs.
namespace ScreenLabel {

/// Shows it in this frame only: call it from an update. `corner` is its top left corner, in pixels
/// from the screen's top left, and the font size is in pixels too.
void Show(std::string_view text, float fontSize, const Color& color = Color::White,
          Vector2 corner = {});

/// The frame loop calls these.
void DrawAll(ShapeList& list);
void Clear();

}  // namespace ScreenLabel
}  // namespace Platform::Ui
