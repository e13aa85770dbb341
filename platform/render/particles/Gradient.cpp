/*
 * Evaluates curves and colour gradients by blending the two keys around a time, and edits a
 * gradient's colour keys. Colour and alpha share one interpolation but have separate key lists, so
 * tinting never touches the fade.
 */
#include "platform/render/particles/Gradient.h"

#include "platform/geometry/GeometryValues.h"

namespace Platform {
namespace {

// Keys must be in rising order of time. With keys at 0, 0.5 and 1, a time of 0.7 stops at the last
// key and blends 0.4 of the way from the middle one. Up to the first key's time, both ends are
// that same key.
template <typename Key, typename Result>
Result Interpolate(const std::vector<Key>& keys, float Key::*timeOf, Result Key::*valueOf,
                   float time, const Result& withoutKeys) {
    if (keys.empty()) {
        return withoutKeys;
    }
    size_t next = 0;
    while (next + 1 < keys.size() && keys[next].*timeOf < time) {
        ++next;
    }
    const Key& from = keys[next > 0 ? next - 1 : 0];
    const Key& to = keys[next];
    return Lerp(from.*valueOf, to.*valueOf, InverseLerp(from.*timeOf, to.*timeOf, time));
}

/// Replaces the key at the time of `key`, which is 0 or 1, or adds it.
template <typename Key>
void SetEndKey(std::vector<Key>& keys, float Key::*timeOf, const Key& key) {
    // Only an exact match in time is replaced; inserting at the front or back then keeps the keys
    // in order.
    std::erase_if(keys, [&](const Key& old) { return old.*timeOf == key.*timeOf; });
    keys.insert(key.*timeOf == 0 ? keys.begin() : keys.end(), key);
}

}  // namespace

float Evaluate(const Curve& curve, float time) {
    return Interpolate(curve, &Vector2::x, &Vector2::y, time, 1.0f);
}

void Gradient::ColorKey::Describe(FieldTable<ColorKey>& table) {
    table.Field("Time", &ColorKey::Time).Field("Color", &ColorKey::Color);
}

void Gradient::Describe(FieldTable<Gradient>& table) {
    table.Field("ColorKeys", &Gradient::ColorKeys).Field("AlphaKeys", &Gradient::AlphaKeys);
}

Color Gradient::Evaluate(float time) const {
    // The alpha curve replaces the colour's own alpha. The qualified name is needed because the
    // member Evaluate hides the free function.
    return Interpolate(ColorKeys, &ColorKey::Time, &ColorKey::Color, time, Color::White)
        .WithAlpha(Platform::Evaluate(AlphaKeys, time));
}

void Gradient::Tint(const Color& color) {
    for (ColorKey& key : ColorKeys) {
        key.Color = color;
    }
}

void Gradient::SetStart(const Color& color) {
    SetEndKey(ColorKeys, &ColorKey::Time, {0, color});
}

void Gradient::SetEnd(const Color& color) {
    SetEndKey(ColorKeys, &ColorKey::Time, {1, color});
}

}  // namespace Platform
