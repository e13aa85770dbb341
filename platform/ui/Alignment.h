#pragma once

#include "platform/geometry/Vector.h"

namespace Platform::Ui {

/// Nine places in a rectangle.
// clang-format off
enum class Alignment {
    TopLeft,    Top,    TopRight,
    Left,       Center, Right,
    BottomLeft, Bottom, BottomRight
};
// clang-format on

/// The place as fractions of the rectangle's size, from its bottom left.
inline Vector2 FractionOf(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    return {index % 3 * 0.5f, 1 - index / 3 * 0.5f};
}

}  // namespace Platform::Ui
