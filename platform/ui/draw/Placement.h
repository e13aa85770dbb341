#pragma once

#include <optional>

#include "platform/geometry/Shapes.h"

namespace Platform::Ui {

/// Where a widget's own plane lies on the screen. Depth plays no part, so a z scale of 0 is
/// harmless.
struct Placement {
    Vector2 Origin;
    Vector2 Right{1, 0};
    Vector2 Up{0, 1};

    static Placement Of(const Matrix4& localToScreen) {
        return {Vector2(localToScreen[3]), Vector2(localToScreen[0]), Vector2(localToScreen[1])};
    }

    Vector2 ToScreen(Vector2 point) const {
        return {Origin.x + Right.x * point.x + Up.x * point.y,
                Origin.y + Right.y * point.x + Up.y * point.y};
    }

    /// Nothing when the plane has shrunk to a line or a point.
    std::optional<Vector2> ToLocal(Vector2 screenPoint) const {
        const float area = Cross(Right, Up);
        if (area == 0) {
            return std::nullopt;
        }
        const Vector2 offset = screenPoint - Origin;
        return Vector2(Cross(offset, Up), Cross(Right, offset)) / area;
    }

    /// The upright screen rectangle around a local one.
    Rect Enclose(const Rect& local) const {
        const Vector2 center = ToScreen(local.Center());
        const Vector2 reach = (glm::abs(Right * local.width) + glm::abs(Up * local.height)) / 2.0f;
        return Rect::FromCorners(center - reach, center + reach);
    }

    /// Screen pixels to a local unit, averaged over both axes.
    float Scale() const { return std::sqrt(std::abs(Cross(Right, Up))); }
};

}  // namespace Platform::Ui
