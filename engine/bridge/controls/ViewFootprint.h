#pragma once

#include "platform/render/Camera.h"

namespace QELM::Engine {

/// Where a ray's line meets a level plane, as (x, z).
struct PlaneHit {
    PlaneHit(const Platform::Ray& ray, float planeHeight);

    /// Behind the ray's start when it points away, and at the start when it runs level.
    Platform::Vector2 Point;
    bool IsAhead = false;
};

/// What a camera sees of a level plane: the points under the four corners of its picture.
struct ViewFootprint {
    ViewFootprint(const Platform::Camera& camera, float planeHeight);

    float FarWidth() const { return TopRight.x - TopLeft.x; }
    float Depth() const { return TopLeft.y - BottomLeft.y; }

    Platform::Vector2 TopLeft;
    Platform::Vector2 TopRight;
    Platform::Vector2 BottomLeft;
    Platform::Vector2 BottomRight;

    /// False when the horizon is in the picture.
    bool IsClosed = true;
};

}  // namespace QELM::Engine
