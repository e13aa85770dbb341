#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/common/Types.h"
#include "platform/render/Graphics.h"

namespace QELM::Engine::Presentation {

/// A wire shape in world space, and how long it has left to be shown. Angles are degrees, and a
/// round shape of fewer than one line is empty.
class DebugMesh {
public:
    using Line = Platform::LineSegment;

    float LifeTime() const { return m_lifeTime; }
    void SetLifeTime(float seconds) { m_lifeTime = LifeTimer = seconds; }

    void AddLine(const Vector3& start, const Vector3& end, const Color& color);

    /// A horizontal circle, with a spoke along `orientation`. `dotLine` leaves out every other
    /// line.
    void CreateCircleWireFrame(const Vector3& center, const Vector3& orientation, float radius,
                               const Color& color, bool spin, bool seeThru, int lineCount,
                               bool dotLine);

    /// With a tick from the middle along `orientation`.
    void CreateRectangleWireFrame(const std::array<Vector3, 4>& corners, const Vector3& orientation,
                                  const Color& color);

    /// Three circles: a horizontal one, an upright one, and the outline as seen along `look`.
    void CreateSphereWireFrame(const Vector3& center, const Vector3& look, float radius,
                               const Color& color, int lineCount, bool dotLine);

    /// A horizontal piece of a ring, opening equally to both sides of `orientation`.
    void CreateCircleSectorWireFrame(const Vector3& center, float innerRadius, float outerRadius,
                                     const Vector3& orientation, float openAngleDeg,
                                     const Color& color, int lineCount);

    /// Seconds left.
    float LifeTimer = 0;
    bool RemoveAfterDrawing = false;
    /// Whether a marker line runs from `Center` to `SpinPoint`.
    bool Spin = false;
    bool SeeThru = false;

    // Of the last circle that was built.
    Vector3 Center;
    float SpinRadius = 0;
    Vector3 SpinPoint;

    std::vector<Line> Mesh;

private:
    void AddPolyline(std::span<const Vector3> points, const Color& color, bool dotLine = false);

    float m_lifeTime = 0;
};

}  // namespace QELM::Engine::Presentation
