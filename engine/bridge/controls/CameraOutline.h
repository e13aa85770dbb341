#pragma once

#include <vector>

#include "engine/bridge/controls/CameraController.h"
#include "platform/render/Graphics.h"

namespace QELM::Engine {

/// Lines on the ground for whoever lays out a level: what the camera sees in yellow, the view at
/// the far limit in green, and in red the visible area and what the opening zoom starts from.
std::vector<Platform::LineSegment> CameraOutline(const CameraController& controller);

}  // namespace QELM::Engine
