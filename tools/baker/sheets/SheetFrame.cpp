/*
 * Paints one frame of a sheet, layer over layer, for one moment of the sheet's time. The
 * constructor clears the pixels and, for layers whose span holds that time, has Place work out
 * where a copy stands and Draw blend it in. Place takes its random draws in a fixed order, which
 * keeps the frames consistent with one another.
 */
#include "tools/baker/sheets/SheetFrame.h"

#include "tools/baker/Keys.h"

namespace Baker {
namespace {

using Platform::Color;
using Platform::Vector2;
using Platform::Vector2Int;

// Needs an opacity above 0, since over a clear pixel `alpha` equals it and is the divisor. There
// the new colour replaces the old one entirely; 0.5 over 0.5 gives an alpha of 0.75 and a share of
// 2/3.
void BlendOver(Color& under, const Color& color, float opacity) {
    const float alpha = opacity + under.a * (1 - opacity);
    under = Platform::Lerp(under, color, opacity / alpha).WithAlpha(alpha);
}

}  // namespace

SheetFrame::SheetFrame(Vector2Int size, std::span<const SheetLayer> layers, float time)
    : m_size(size) {
    // Filtering mixes in the colour of clear texels, and black would leave a dark fringe.
    const Color fringe = AlongKeys(layers.front().Colors, time, Color::White);
    m_pixels.assign(size.x * size.y, fringe.WithAlpha(0));

    for (size_t i = 0; i < layers.size(); ++i) {
        const SheetLayer& layer = layers[i];
        if (time < layer.Span.x || time > layer.Span.y) {
            continue;
        }
        const float age = Platform::InverseLerp(layer.Span.x, layer.Span.y, time);
        // The same draws in every frame keep each copy on its course.
        Platform::Random random(i);
        for (int copy = 0; copy < layer.Count; ++copy) {
            Draw(layer, Place(layer, copy, age, random), age);
        }
    }
}

SheetFrame::Figure SheetFrame::Place(const SheetLayer& layer, int copy, float time,
                                     Platform::Random& random) {
    // A wave takes the default figure, which fills the frame, and makes no draws.
    if (layer.Shape == SheetLayer::Form::Wave) {
        return {};
    }
    const float slot = copy + layer.Scatter * random.Value();
    const float reach = AlongKeys(layer.Spread, time) * (1 - layer.Scatter * random.Value());
    const float radius = AlongKeys(layer.Radius, time, 1.0f) * (1 - layer.Scatter * random.Value());
    const float angle =
        (360 * slot / layer.Count + AlongKeys(layer.Turn, time)) * Platform::DegreesToRadians;
    const Vector2 along(std::cos(angle), std::sin(angle));
    return {along * reach + Vector2(0, AlongKeys(layer.Rise, time)), along, radius};
}

void SheetFrame::Draw(const SheetLayer& layer, const Figure& figure, float time) {
    if (figure.Radius <= 0) {
        return;
    }
    const Color color = AlongKeys(layer.Colors, time, Color::White);
    const Vector2 texel = 2.0f / Vector2(m_size);
    // At least 1.5 texels of fade, measured in radii, keep outlines from looking jagged: for 64
    // texels and a radius of 0.5 that is 0.094.
    const float edge = std::max(layer.Softness, 1.5f * texel.y / figure.Radius);
    // The texels around the figure, cut to the picture. A figure well outside leaves `first`
    // beyond `last`, so nothing is drawn.
    const Vector2Int first =
        glm::max(Vector2Int((figure.Center - figure.Radius + 1.0f) / texel), 0);
    const Vector2Int last =
        glm::min(Vector2Int((figure.Center + figure.Radius + 1.0f) / texel), m_size - 1);

    for (int y = first.y; y <= last.y; ++y) {
        const float up = ((y + 0.5f) * texel.y - 1 - figure.Center.y) / figure.Radius;
        // Full brightness at the top, 1 - Shade at the bottom. The opacity is taken from `color`,
        // so shading does not thin the figure.
        const Color shaded = color * (1 - layer.Shade * (1 - up) / 2);
        for (int x = first.x; x <= last.x; ++x) {
            const float right = ((x + 0.5f) * texel.x - 1 - figure.Center.x) / figure.Radius;
            const Vector2 point(right * figure.Along.x + up * figure.Along.y,
                                (up * figure.Along.x - right * figure.Along.y) / layer.Slimness);
            if (const float opacity = color.a * layer.Coverage(point, time, edge); opacity > 0) {
                BlendOver(m_pixels[y * m_size.x + x], shaded, opacity);
            }
        }
    }
}

}  // namespace Baker
