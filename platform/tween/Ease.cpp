/*
 * Computes the easing curves from one "In" formula per family. Eased splits the enum's number into
 * a family and a form, then plays the formula forwards, turned about for "Out", or as two
 * half-size copies for "InOut". The table must therefore keep the enum's order.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <iterator>

#include "platform/geometry/Scalar.h"

namespace Platform {

namespace {

// Makes the "In" curve dip to about -0.1, near t = 0.42, before it rises to 1.
constexpr float BackOvershoot = 1.70158f;
constexpr float SwingPeriod = 0.3f;

float Overshoot(float t, float overshoot) {
    return t * t * ((overshoot + 1) * t - overshoot);
}

float Swing(float t, float period) {
    // The swings grow from about 0.001 to 1, and the cosine is 1 at t = 1, so the curve ends on
    // its target.
    return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * Pi / period);
}

float Hop(float t) {
    // Parabolas of one steepness, each half as wide as the one before.
    const struct {
        float end, middle, height;
    } arcs[] = {{1, 0, 1}, {2, 1.5f, 0.25f}, {2.5f, 2.25f, 0.0625f}, {2.75f, 2.625f, 0.015625f}};
    // Time runs back from the end: t = 1 is the top of the widest arc, and t = 0.5 gives x =
    // 1.375, on the second arc, at 0.25 - 0.125 * 0.125 = 0.234.
    const float x = (1 - t) * 2.75f;
    for (const auto& arc : arcs) {
        if (x < arc.end) {
            return arc.height - (x - arc.middle) * (x - arc.middle);
        }
    }
    return 0;
}

/// The "In" curve, of which the other two are mirror images.
struct Family {
    float (*In)(float);
    /// For the families whose "InOut" swings differently.
    float (*HalfOfInOut)(float) = In;
};

constexpr Family Sine{[](float t) { return 1 - std::cos(t * Pi / 2); }};
constexpr Family Quad{[](float t) { return t * t; }};
constexpr Family Cubic{[](float t) { return t * t * t; }};
constexpr Family Quart{[](float t) { return t * t * t * t; }};
constexpr Family Quint{[](float t) { return t * t * t * t * t; }};
constexpr Family Expo{[](float t) { return std::exp2(10 * (t - 1)); }};
constexpr Family Circ{[](float t) { return 1 - std::sqrt(1 - t * t); }};
constexpr Family Elastic{[](float t) { return Swing(t, SwingPeriod); },
                         [](float t) { return Swing(t, SwingPeriod * 1.5f); }};
constexpr Family Back{[](float t) { return Overshoot(t, BackOvershoot); },
                      [](float t) { return Overshoot(t, BackOvershoot * 1.525f); }};
constexpr Family Bounce{Hop};

constexpr Family Families[] = {Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce};

enum Form { In, Out, InOut, FormCount };

// Ten families of three forms make 30, the number of InOutBounce with Linear as 0. This catches a
// missing entry, but not a wrong order.
static_assert(std::size(Families) * FormCount == size_t(Ease::InOutBounce));

}  // namespace

float Eased(Ease ease, float t) {
    // Pins both ends, which the formulas may miss: Expo would start at 2^-10 instead of 0.
    if (ease == Ease::Linear || t <= 0 || t >= 1) {
        return Clamp01(t);
    }
    // InOutQuad is 6, so its index is 5: family 1, form 2.
    const int index = int(ease) - 1;
    const Family& family = Families[index / FormCount];
    switch (index % FormCount) {
        case In: return family.In(t);
        case Out: return 1 - family.In(1 - t);
        default:
            return t < 0.5f ? family.HalfOfInOut(2 * t) / 2 : 1 - family.HalfOfInOut(2 - 2 * t) / 2;
    }
}

}  // namespace Platform
