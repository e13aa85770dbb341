/*
 * Works out how much of a point a figure covers. Coverage turns the point into a distance, an
 * angle within a sector or a height above a wave, and `within` makes a soft edge of it.
 */
#include "tools/baker/sheets/SheetLayer.h"

#include "tools/baker/Keys.h"

namespace Baker {

using Platform::Clamp01;
using Platform::Pi;

void SheetLayer::Describe(Platform::FieldTable<SheetLayer>& table) {
    table.Field("Shape", &SheetLayer::Shape)
        .Field("Span", &SheetLayer::Span)
        .Field("Colors", &SheetLayer::Colors)
        .Field("Radius", &SheetLayer::Radius)
        .Field("Count", &SheetLayer::Count)
        .Field("Spread", &SheetLayer::Spread)
        .Field("Scatter", &SheetLayer::Scatter)
        .Field("Rise", &SheetLayer::Rise)
        .Field("Turn", &SheetLayer::Turn)
        .Field("Slimness", &SheetLayer::Slimness)
        .Field("Softness", &SheetLayer::Softness)
        .Field("Thickness", &SheetLayer::Thickness)
        .Field("Points", &SheetLayer::Points)
        .Field("Swept", &SheetLayer::Swept)
        .Field("Shade", &SheetLayer::Shade);
}

float SheetLayer::Coverage(const Platform::Vector2& point, float time, float edge) const {
    // Gives 1 up to `limit - edge` and 0 from `limit` on, so the fade lies inside the outline:
    // with a limit of 1 and an edge of 0.2, 0.9 gives 0.5. `edge` must be above 0.
    const auto within = [edge](float value, float limit) {
        const float depth = Clamp01((limit - value) / edge);
        return depth * depth * (3 - 2 * depth);
    };
    const auto thickness = [&] { return AlongKeys(Thickness, time, 0.2f); };
    // Runs from 0 to 1 once for every point or dash.
    const auto sector = [&] {
        return Platform::Repeat(std::atan2(point.y, point.x) * Points / (2 * Pi), 1);
    };
    const float distance = std::sqrt(point.x * point.x + point.y * point.y);

    switch (Shape) {
        case Form::Disc: return within(distance, 1);
        case Form::Ring: {
            // The second factor swaps value and limit to cut out the middle. With a thickness of
            // 0.2 and an edge of 0.1 the line rises from 0.7 to 0.8 and falls from 0.9 to 1.
            const float line = within(distance, 1) * within(1 - thickness() - edge, distance);
            if (line == 0 || Points == 0) {
                return line;
            }
            // Six dashes have 60 degrees each and fill 42 of them; a swept one rises to full
            // strength at its counter-clockwise end.
            const float halfDash = Pi / Points;
            return line * (Swept
                               ? sector() * sector()
                               : within(std::abs(sector() - 0.5f) * 2 * halfDash, 0.7f * halfDash));
        }
        case Form::Star: {
            // Tips lie at the ends of a sector, so one points along the figure. Blending
            // reciprocals pulls the sides in: for a thickness of 0.2 the reach half way is 1/3,
            // not 0.6.
            const float towardsTip = std::abs(2 * sector() - 1);
            return within(distance, 1 / Platform::Lerp(1 / thickness(), 1, towardsTip));
        }
        case Form::Wave: {
            const float phase = AlongKeys(Turn, time) * Platform::DegreesToRadians;
            // The swing dies out towards x = -1 and 1, which pins both ends.
            const float swing = AlongKeys(Spread, time) * (1 - point.x * point.x);
            const float height = swing * std::sin(point.x * Points * Pi + phase);
            return within(std::abs(point.y - height), thickness());
        }
    }
    return 0;
}

}  // namespace Baker
