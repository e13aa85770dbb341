#pragma once

#include <memory>

#include "animation/Types.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Object.h"

namespace QM_AnimationSystem {

class SplineManager;

/// A point that a spline passes through; always held by a shared_ptr. Its handles are points in
/// the space of the spline's object, and a zero handle is no handle.
class SplinePoint : public std::enable_shared_from_this<SplinePoint> {
public:
    enum class HandleType { Connected = 0, Broken = 1, None = 2 };

    static void Describe(Platform::FieldTable<SplinePoint>& table);

    SplineManager* Curve() const;

    /// Leaves its spline, and becomes the last point of that one.
    void SetCurve(SplineManager* curve);

    // The first handle shapes the segment that arrives, and the second the one that leaves.
    // Changing one mirrors it into the other when they are connected.
    const Vector3& Handle1() const { return m_handle1; }
    const Vector3& Handle2() const { return m_handle2; }
    void SetHandle1(const Vector3& handle) { SetHandle(m_handle1, m_handle2, handle); }
    void SetHandle2(const Vector3& handle) { SetHandle(m_handle2, m_handle1, handle); }

    // The same in world space.
    Vector3 GlobalHandle1() const;
    Vector3 GlobalHandle2() const;
    void SetGlobalHandle1(const Vector3& point);
    void SetGlobalHandle2(const Vector3& point);

    HandleType HandleStyle = HandleType::Connected;
    Vector3 WorldPosition{0};

private:
    friend class SplineManager;

    void SetHandle(Vector3& handle, Vector3& other, const Vector3& value);
    Matrix4 CurveToWorld() const;

    Platform::Handle<SplineManager> m_curve;
    Vector3 m_handle1{0};
    Vector3 m_handle2{0};
};

}  // namespace QM_AnimationSystem
