/*
 * Projects a camera's picture onto a level plane by sending one ray through each corner and noting
 * whether it meets the plane ahead.
 */
#include "engine/bridge/controls/ViewFootprint.h"

namespace QELM::Engine {

PlaneHit::PlaneHit(const Platform::Ray& ray, float planeHeight) {
    const float rise = ray.Direction.y;
    // From height 10 with a rise of -0.5, plane 0 lies at distance 20; a rise of 0.5 gives -20,
    // which is behind.
    const float distance = std::abs(rise) > 1e-8f ? (planeHeight - ray.Origin.y) / rise : 0;
    Point = Platform::ToGround(ray.PointAt(distance));
    IsAhead = distance > 0;
}

ViewFootprint::ViewFootprint(const Platform::Camera& camera, float planeHeight) {
    const auto under = [&](int x, int y) {
        const PlaneHit hit(camera.ScreenPointToRay({x, y}), planeHeight);
        // One corner that misses is enough to clear the flag for good.
        IsClosed &= hit.IsAhead;
        return hit.Point;
    };
    TopLeft = under(0, camera.PixelHeight());
    TopRight = under(camera.PixelWidth(), camera.PixelHeight());
    BottomLeft = under(0, 0);
    BottomRight = under(camera.PixelWidth(), 0);
}

}  // namespace QELM::Engine
