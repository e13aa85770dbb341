#pragma once

#include <span>

#include "animation/dev/SplinePoint.h"
#include "platform/scene/SceneObject.h"

namespace QM_AnimationSystem {

/// A chain of straight, quadratic and cubic segments, as the handles of its points make them. In a
/// development build it draws itself in blue.
class SplineManager final : public Platform::Component {
public:
    using Points = std::vector<std::shared_ptr<SplinePoint>>;

    static void Describe(Platform::FieldTable<SplineManager>& table);

    // These only keep the list: SplinePoint::SetCurve moves a point from spline to spline.
    void AddPoint(std::shared_ptr<SplinePoint> point) { ControlPts.push_back(std::move(point)); }
    void RemovePoint(const SplinePoint& point);
    /// NoId for a point that is not in the list.
    int GetPointIndex(const SplinePoint& point) const;
    Points GetAnchorPoints() const { return ControlPts; }

    SplinePoint& AddPointAt(const Vector3& position);

    /// Whether a segment leads from the last point back to the first.
    bool Close() const { return m_close; }
    void SetClose(bool close) { m_close = close; }

    /// Measured anew, with Resulution samples a segment.
    float Length();

    /// The point at about that fraction of the length. From 1 on it is the last control point, on
    /// a closed spline too; without points it is zero.
    Vector3 GetPointAt(float t);

    /// On the segment between two points. A straight one goes on beyond 0 and 1.
    static Vector3 GetPoint(const SplinePoint& p1, const SplinePoint& p2, float t);

    /// On the Bezier curve of any number of points.
    static Vector3 GetPoint(float t, std::span<const Vector3> points);

    static float ApproximateLength(const SplinePoint& p1, const SplinePoint& p2, int resolution);

    /// The ways to choose i things of n.
    static double BinomialCoefficient(int i, int n);
    static double Factoral(int i);

    Points ControlPts;
    int Resulution = 20;

protected:
    void OnWake() override;

private:
    int SegmentCount() const;
    const SplinePoint& EndOf(int segment) const;
    void DrawCurve();

    bool m_close = false;
    float m_length = 0;
    std::shared_ptr<Material> m_lineMaterial;
};

}  // namespace QM_AnimationSystem
