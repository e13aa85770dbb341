#pragma once

#include "platform/geometry/Color.h"
#include "platform/ui/draw/Placement.h"

namespace Platform::Ui {

/// What a widget inherits from the objects above it.
struct DrawState {
    Placement Place;
    /// In screen pixels. Nothing outside is drawn or hit.
    Rect Clip;
    /// Multiplies every colour.
    Color Shade = Color::White;
    bool StopsPointer = true;

    /// Narrows the clip to a rectangle in the widget's own space.
    void ClipTo(const Rect& local) {
        const Rect limit = Place.Enclose(local);
        const Vector2 min = glm::max(Clip.Min(), limit.Min());
        Clip = Rect::FromCorners(min, glm::max(min, glm::min(Clip.Max(), limit.Max())));
    }
};

}  // namespace Platform::Ui
