#pragma once

#include <deque>

#include "platform/render/Renderer.h"
#include "platform/render/particles/Gradient.h"

namespace Platform {

/// A ribbon along the way that its object has lately come, turned to the camera. It starts at the
/// object: width, colour and the texture's u run from there to the oldest point.
class TrailRenderer : public Renderer {
public:
    static void Describe(FieldTable<TrailRenderer>& table);

    void Clear() { m_points.clear(); }
    int PointCount() const { return static_cast<int>(m_points.size()); }

    void SetStartColor(const Color& color) { ColorGradient.SetStart(color); }
    void SetEndColor(const Color& color) { ColorGradient.SetEnd(color); }

    Bounds WorldBounds() const override;

    /// While this is off no points are added, and those that there are expire.
    bool Emitting = true;

    /// Seconds that a point lasts.
    float Time = 0.5f;

    // In world units, whatever the object's scale.
    float StartWidth = 0.2f;
    float EndWidth = 0;
    float MinPointDistance = 0.1f;

    Gradient ColorGradient;

protected:
    void Advance(float seconds) override;
    void Submit(DrawList& list) override;

private:
    struct Point {
        Vector3 Position;
        float Age;
    };

    void ExpirePoints();
    void FollowObject();
    void BuildRibbon(const Vector3& eye);

    /// Newest first.
    std::deque<Point> m_points;
    Mesh m_ribbon;
};

}  // namespace Platform
