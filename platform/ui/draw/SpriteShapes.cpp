/*
 * Cuts sprites into textured shapes for a ShapeList. AddSprite splits each axis into border,
 * middle and border, trims the three slices to the shown part and adds a quad for each pairing
 * that is left, at most nine. AddSpriteSector ignores borders and builds one fan around the
 * centre. Both work in fractions of the sprite, which PointIn turns into places on its texture
 * page.
 */
#include "platform/ui/draw/SpriteShapes.h"

#include <array>
#include <vector>

namespace Platform::Ui {

namespace {

/// A stretch along one axis: in local units, and in fractions of the sprite.
struct Slice {
    float Min, Max, UvMin, UvMax;

    Slice CutTo(float min, float max) const {
        const auto uvAt = [&](float place) {
            return Lerp(UvMin, UvMax, InverseLerp(Min, Max, place));
        };
        // A slice wholly outside the range comes back with Min at or past Max, which AddSprite
        // takes as empty.
        return {std::max(Min, min), std::min(Max, max), uvAt(min), uvAt(max)};
    }
};

std::array<Slice, 3> SlicesAlong(int axis, const Sprite& sprite, const Rect& area,
                                 const Rect& shown, float borderScale) {
    const float low = sprite.Border().Low()[axis];
    const float high = sprite.Border().High()[axis];
    const float min = area.Min()[axis];
    const float max = area.Max()[axis];
    const float places[] = {min, min + low * borderScale, max - high * borderScale, max};
    // A sprite 30 wide with borders of 10, stretched over 0 to 100, has places 0, 10, 90, 100 and
    // uvs 0, 1/3, 2/3, 1. The border scale moves the places alone, so a shrunken border still
    // shows its whole picture.
    const float uvs[] = {0, low / sprite.Size()[axis], 1 - high / sprite.Size()[axis], 1};
    std::array<Slice, 3> slices;
    for (int i = 0; i < 3; ++i) {
        slices[i] = Slice{places[i], places[i + 1], uvs[i], uvs[i + 1]}.CutTo(shown.Min()[axis],
                                                                              shown.Max()[axis]);
    }
    return slices;
}

/// Borders that do not fit shrink alike on both axes, so that round corners stay round.
float BorderScale(const Edges& border, Vector2 size) {
    float scale = 1;
    for (const int axis : {0, 1}) {
        // An axis without borders sets no limit and must not be divided by. Borders of 40 in a
        // width of 20 give 0.5, for both axes.
        if (border.Total()[axis] > 0) {
            scale = std::min(scale, size[axis] / border.Total()[axis]);
        }
    }
    return scale;
}

Vector2 PointIn(const Rect& rect, Vector2 fraction) {
    return rect.Min() + rect.Size() * fraction;
}

}  // namespace

void AddSprite(ShapeList& list, Sprite& sprite, const Rect& area, const Rect& shown,
               const Color& tint) {
    const TextureRegion& region = sprite.Region();
    const Brush brush{tint, region.Page};
    const float scale = BorderScale(sprite.Border(), area.Size());
    const auto columns = SlicesAlong(0, sprite, area, shown, scale);
    for (const Slice& y : SlicesAlong(1, sprite, area, shown, scale)) {
        for (const Slice& x : columns) {
            if (x.Min < x.Max && y.Min < y.Max) {
                list.AddQuad(Rect::FromCorners({x.Min, y.Min}, {x.Max, y.Max}),
                             Rect::FromCorners(PointIn(region.Uv, {x.UvMin, y.UvMin}),
                                               PointIn(region.Uv, {x.UvMax, y.UvMax})),
                             brush);
            }
        }
    }
}

void AddSpriteSector(ShapeList& list, Sprite& sprite, const Rect& area, float turns,
                     const Color& tint) {
    const TextureRegion& region = sprite.Region();
    std::vector<ShapeList::Corner> fan;
    const auto add = [&](Vector2 fraction) {
        fan.push_back({PointIn(area, fraction), PointIn(region.Uv, fraction)});
    };
    const auto addOnRim = [&](float turn) {
        const float radians = std::copysign(turn, turns) * 2 * Pi;
        const Vector2 direction(std::sin(radians), std::cos(radians));
        // Dividing by the longer component pushes the point from the circle out to the square's
        // edge: an eighth of a turn gives (1, 1), the top right corner.
        add(0.5f + 0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y)));
    };
    add(Vector2(0.5f));
    addOnRim(0);
    // The square's corners lie at 1/8, 3/8, 5/8 and 7/8 of a turn. Those passed need points of
    // their own, or the fan would cut straight across them. Half a turn adds two.
    for (float corner = 0.125f; corner < std::abs(turns); corner += 0.25f) {
        addOnRim(corner);
    }
    addOnRim(std::abs(turns));
    list.AddFan(fan, {tint, region.Page});
}

}  // namespace Platform::Ui
