#pragma once

#include "terrain/tiles/Types.h"

namespace TileSystem {

struct Vertex {
    /// Directions come out at unit length, and the colour is that of `a`.
    static Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
        const auto turn = [&](Vector3 Vertex::*direction) {
            return Normalized(Platform::Lerp(a.*direction, b.*direction, t));
        };
        return {Platform::Lerp(a.position, b.position, t),
                turn(&Vertex::normal),
                a.color,
                turn(&Vertex::t_xy),
                turn(&Vertex::t_zy),
                turn(&Vertex::t_xz)};
    }

    Vector3 position{0};
    Vector3 normal{0};
    Color color = Color::Clear;

    /// The way the surface runs along x and along z, and a third direction that shapes nothing.
    Vector3 t_xy{0};
    Vector3 t_zy{0};
    Vector3 t_xz{0};
};

/// A corner of the grid.
struct ControlPoint {
    explicit ControlPoint(const Vector3& place) : height(place.y), position(place) {
        vertexData.position = place;
    }

    void SetHeight(float value) { height = position.y = vertexData.position.y = value; }

    float height;
    Vector3 position;
    Vertex vertexData{.normal = {0, 1, 0}, .t_xy = {1, 0, 0}, .t_zy = {0, 0, 1}, .t_xz = {0, 1, 0}};

    /// It lies outside the playable ground.
    bool isBorder = false;
    /// It is the middle of a ramp.
    bool isRamp = false;
    /// From 1; 0 for none.
    int tileSetId = 0;
};

}  // namespace TileSystem
