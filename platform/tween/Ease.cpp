#include "platform/tween/Ease.h"

#include <cmath>
#include <string>

#include "platform/geometry/Scalar.h"

namespace Platform {

namespace {

constexpr float BackOvershoot = 1.70158f;
constexpr float ElasticPeriod = 0.3f;

float Back(float t, float overshoot) {
    return t * t * ((overshoot + 1) * t - overshoot);
}

float Elastic(float t, float period) {
    return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * Pi / period);
}

float Bounce(float t) {
    // Parabolas of one steepness, each half as wide as the one before.
    const struct {
        float end, middle, height;
    } arcs[] = {{1, 0, 1}, {2, 1.5f, 0.25f}, {2.5f, 2.25f, 0.0625f}, {2.75f, 2.625f, 0.015625f}};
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
    std::string_view Name;
    float (*In)(float);
    /// For the families whose "InOut" swings differently.
    float (*HalfOfInOut)(float) = In;
};

constexpr Family Families[] = {
    {"Sine", [](float t) { return 1 - std::cos(t * Pi / 2); }},
    {"Quad", [](float t) { return t * t; }},
    {"Cubic", [](float t) { return t * t * t; }},
    {"Quart", [](float t) { return t * t * t * t; }},
    {"Quint", [](float t) { return t * t * t * t * t; }},
    {"Expo", [](float t) { return std::exp2(10 * (t - 1)); }},
    {"Circ", [](float t) { return 1 - std::sqrt(1 - t * t); }},
    {"Elastic", [](float t) { return Elastic(t, ElasticPeriod); },
     [](float t) { return Elastic(t, ElasticPeriod * 1.5f); }},
    {"Back", [](float t) { return Back(t, BackOvershoot); },
     [](float t) { return Back(t, BackOvershoot * 1.525f); }},
    {"Bounce", Bounce},
};

enum Form { In, Out, InOut, FormCount };
constexpr std::string_view FormNames[] = {"In", "Out", "InOut"};

static_assert(std::size(Families) * FormCount == size_t(Ease::InOutBounce));

}  // namespace

float Eased(Ease ease, float t) {
    if (ease == Ease::Linear || t <= 0 || t >= 1) {
        return Clamp01(t);
    }
    const int index = int(ease) - 1;
    const Family& family = Families[index / FormCount];
    switch (index % FormCount) {
        case In: return family.In(t);
        case Out: return 1 - family.In(1 - t);
        default:
            return t < 0.5f ? family.HalfOfInOut(2 * t) / 2 : 1 - family.HalfOfInOut(2 - 2 * t) / 2;
    }
}

std::optional<Ease> FindEase(std::string_view name) {
    if (name == "Linear") {
        return Ease::Linear;
    }
    for (int index = 0; index < int(Ease::InOutBounce); ++index) {
        if (name ==
            std::string(FormNames[index % FormCount]).append(Families[index / FormCount].Name)) {
            return Ease(index + 1);
        }
    }
    return std::nullopt;
}

}  // namespace Platform
