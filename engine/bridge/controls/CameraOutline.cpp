/*
 * Builds the camera's debug outline as four closed loops of coloured ground lines. One loop comes
 * from the measured view of the posed camera; the others are scaled from the controller's visible
 * area, so they do not move with the view.
 */
#include "engine/bridge/controls/CameraOutline.h"

#include <array>

#include "engine/bridge/controls/ViewFootprint.h"

namespace QELM::Engine {

std::vector<Platform::LineSegment> CameraOutline(const CameraController& controller) {
    std::vector<Platform::LineSegment> lines;
    const auto addLoop = [&](const std::array<Vector2, 4>& corners, Platform::Color color) {
        // The remainder joins the fourth corner back to the first.
        for (size_t i = 0; i < corners.size(); ++i) {
            lines.push_back({Platform::FromGround(corners[i]),
                             Platform::FromGround(corners[(i + 1) % corners.size()]), color});
        }
    };
    // `nearShare` narrows just the near edge: an area 30 wide with 0.739 gets a near edge of about
    // 22.2.
    const auto area = [&](float scale, float nearShare) {
        const Vector2 centre = controller.VisibleAreaCenter;
        const float x = controller.VisibleAreaWidth * scale / 2;
        const float y = controller.VisibleAreaHeight * scale / 2;
        return std::array{centre + Vector2(-x, y), centre + Vector2(x, y),
                          centre + Vector2(x * nearShare, -y),
                          centre + Vector2(-x * nearShare, -y)};
    };

    const ViewFootprint view(*controller.Camera, 0);
    // An offset of 6 at a maximum distance of 45 gives 1 + 6 / 45, about 1.13.
    const float opening = 1 + controller.ZoomInStartOffset / controller.MaxDistance;
    addLoop({view.TopLeft, view.TopRight, view.BottomRight, view.BottomLeft},
            Platform::Color::Yellow);
    addLoop(area(1, 1), Platform::Color::Red);
    addLoop(area(1, CameraController::TrapeziumTopBotRatio), Platform::Color::Green);
    addLoop(area(opening, 1), Platform::Color::Red);
    return lines;
}

}  // namespace QELM::Engine
