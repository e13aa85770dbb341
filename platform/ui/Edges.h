/*
 * Holds the widths of a rectangle's four sides and shrinks rectangles by them.
 */
#pragma once

#include "platform/geometry/Shapes.h"

namespace Platform::Ui {

/// A width for each side of a rectangle.
struct Edges {
    float Left = 0;
    float Bottom = 0;
    float Right = 0;
    float Top = 0;

    static Edges All(float width) { return {width, width, width, width}; }

    Vector2 Low() const { return {Left, Bottom}; }
    Vector2 High() const { return {Right, Top}; }
    Vector2 Total() const { return Low() + High(); }

    // Widths of 10 all round turn a rectangle of 100 by 50 into one of 80 by 30.
    Rect Inset(const Rect& rect) const {
        return Rect::FromCorners(rect.Min() + Low(), rect.Max() - High());
    }

    bool operator==(const Edges&) const = default;
};

}  // namespace Platform::Ui
