#pragma once

#include <array>
#include <span>

#include "engine/components/MovementComponents.h"

namespace QELM::Engine {

struct Waypoints;

/// Where the simulation draws its wire shapes for developers. Positions are in the world, angles
/// are degrees and durations seconds.
class DebugCanvas {
public:
    /// Null while the scene has no drawer. Whoever sets it clears it again.
    static inline DebugCanvas* Current = nullptr;

    virtual void DrawCircleWireFrame(const Vector3& center, const Vector3& orientation,
                                     float radius, bool seeThru, bool spin, int lineCount,
                                     float duration) = 0;
    virtual void DrawCircleSectorWireFrame(const Vector3& center, float innerRadius,
                                           float outerRadius, const Vector3& orientation,
                                           float openAngleDeg, int lineCount, float duration) = 0;
    virtual void DrawRectangleWireFrame(const Vector3& center, const Vector3& orientation,
                                        float width, float length, float duration) = 0;
    virtual void DrawRectangleWireFrame(const std::array<Vector3, 4>& corners,
                                        const Vector3& orientation, float duration) = 0;

    virtual void DrawCircleWireFrameOneFrame(const Vector3& center, const Vector3& orientation,
                                             float radius, Color color, bool seeThru, int lineCount,
                                             bool dotLine) = 0;
    virtual void DrawSphereWireFrameOneFrame(const Vector3& center, float radius, Color color,
                                             int lineCount, bool dotLine) = 0;

    virtual void DrawWaypoint(const Waypoints& lane, float dispersal, float duration) = 0;
    virtual void DrawWaypoint(std::span<const PathfindingWayPoints> path, float duration) = 0;

protected:
    ~DebugCanvas() = default;
};

}  // namespace QELM::Engine
