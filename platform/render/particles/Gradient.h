#pragma once

#include <vector>

#include "platform/core/FieldTable.h"
#include "platform/geometry/Color.h"

namespace Platform {

/// A number that varies with a time from 0 to 1: keys (time, value) in rising order, joined by
/// straight lines and level beyond the ends. With no keys it is 1.
using Curve = std::vector<Vector2>;

float Evaluate(const Curve& curve, float time);

/// A colour that varies likewise. Colour and alpha have keys of their own; with none it is white.
struct Gradient {
    struct ColorKey {
        static void Describe(FieldTable<ColorKey>& table);

        float Time = 0;

        /// Its alpha is not used.
        Platform::Color Color = Platform::Color::White;
    };

    static void Describe(FieldTable<Gradient>& table);

    Color Evaluate(float time) const;

    /// Gives every colour key this colour, keeping the times and the alpha keys.
    void Tint(const Color& color);

    /// Makes the gradient begin, or end, in this colour. The alpha keys stay as they are, so that
    /// what was made to fade still fades whatever it is tinted.
    void SetStart(const Color& color);
    void SetEnd(const Color& color);

    std::vector<ColorKey> ColorKeys = {{0}, {1}};
    Curve AlphaKeys = {{0, 1}, {1, 1}};
};

}  // namespace Platform
