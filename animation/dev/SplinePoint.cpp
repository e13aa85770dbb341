/*
 * Ties a point to its spline and keeps its two handles in step. The link has two sides, m_curve
 * here and the list in the spline, and SetCurve changes both. The handles move and turn with the
 * spline's object, whereas WorldPosition does not.
 */
#include "animation/dev/SplinePoint.h"

#include "animation/dev/SplineManager.h"

namespace QM_AnimationSystem {

void SplinePoint::Describe(Platform::FieldTable<SplinePoint>& table) {
    table.Field("HandleStyle", &SplinePoint::HandleStyle)
        .Field("WorldPosition", &SplinePoint::WorldPosition)
        .Field("Handle1", &SplinePoint::m_handle1)
        .Field("Handle2", &SplinePoint::m_handle2);
}

SplineManager* SplinePoint::Curve() const {
    return m_curve;
}

void SplinePoint::SetCurve(SplineManager* curve) {
    // The old spline may be all that holds it.
    const std::shared_ptr<SplinePoint> self = shared_from_this();
    // Leaves the old list before joining the new one, so giving it its present spline moves it to
    // the end. Null just detaches it.
    if (m_curve) {
        m_curve->RemovePoint(*this);
    }
    m_curve = curve;
    if (curve) {
        curve->AddPoint(self);
    }
}

void SplinePoint::SetHandle(Vector3& handle, Vector3& other, const Vector3& value) {
    // Setting the same value again must not turn an unconnected style into Broken.
    if (handle == value) {
        return;
    }
    handle = value;
    if (HandleStyle == HandleType::Connected) {
        other = -handle;
    } else {
        // A point of style None becomes Broken once a handle is changed, and the other handle
        // stays as it was.
        HandleStyle = HandleType::Broken;
    }
}

Vector3 SplinePoint::GlobalHandle1() const {
    return Platform::TransformPoint(CurveToWorld(), m_handle1);
}

Vector3 SplinePoint::GlobalHandle2() const {
    return Platform::TransformPoint(CurveToWorld(), m_handle2);
}

void SplinePoint::SetGlobalHandle1(const Vector3& point) {
    // Passes through SetHandle1, so mirroring happens in the spline's space, about its origin.
    SetHandle1(Platform::TransformPoint(Platform::Inverse(CurveToWorld()), point));
}

void SplinePoint::SetGlobalHandle2(const Vector3& point) {
    SetHandle2(Platform::TransformPoint(Platform::Inverse(CurveToWorld()), point));
}

Matrix4 SplinePoint::CurveToWorld() const {
    // Without a spline the handles count as world coordinates.
    return m_curve ? m_curve->GetTransform().LocalToWorld() : Matrix4(1);
}

}  // namespace QM_AnimationSystem
