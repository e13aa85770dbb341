#pragma once

#include <vector>

#include "platform/core/FieldTable.h"
#include "platform/geometry/GeometryValues.h"

namespace Baker {

/// Copies of one figure that fly apart, grow and fade over the frames of a sheet. A frame reaches
/// from -1 to 1 each way, y up. Each list is keys spread evenly over the layer's `Span`.
struct SheetLayer {
    enum class Form { Disc, Ring, Star, Wave };

    static void Describe(Platform::FieldTable<SheetLayer>& table);

    /// How much of the point the figure covers, from 0 to 1. The point is given in radii from the
    /// figure's centre, and `edge` is the width over which its outline fades.
    float Coverage(const Platform::Vector2& point, float time, float edge) const;

    Form Shape = Form::Disc;
    /// The part of the sheet's time, from 0 to 1, in which it shows.
    Platform::Vector2 Span{0, 1};
    std::vector<Platform::Color> Colors;
    std::vector<float> Radius;

    /// Copies stand evenly around the centre, at `Spread` from it. `Scatter`, from 0 to 1, varies
    /// their direction, distance and size.
    int Count = 1;
    std::vector<float> Spread;
    float Scatter = 0;
    std::vector<float> Rise;
    /// Degrees counter-clockwise, of the whole layer. For a wave it is the phase.
    std::vector<float> Turn;

    /// A copy's width as a share of its length, which points away from the centre.
    float Slimness = 1;
    /// The share of the radius over which it fades out.
    float Softness = 0;
    /// Of a ring's or wave's line, or a star's body, as a share of the radius.
    std::vector<float> Thickness;
    /// A star's points, a ring's dashes or a wave's crests.
    int Points = 0;
    /// Makes a ring's dashes fade along their length, like the trail of a blade.
    bool Swept = false;
    /// How much darker its lower side is.
    float Shade = 0;
};

}  // namespace Baker
