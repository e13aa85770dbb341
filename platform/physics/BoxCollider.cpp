/*
 * Answers ray tests against a box in local space; both setters rebuild the box from centre and
 * size, then mark the collider index stale.
 */
#include "platform/physics/BoxCollider.h"

namespace Platform {

void BoxCollider::Describe(FieldTable<BoxCollider>& table) {
    table.Property("Center", &BoxCollider::Center, &BoxCollider::SetCenter)
        .Property("Size", &BoxCollider::Size, &BoxCollider::SetSize);
}

void BoxCollider::SetCenter(const Vector3& center) {
    m_box = Bounds::FromCenter(center, Size());
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    m_box = Bounds::FromCenter(Center(), glm::abs(size));
    ShapeChanged();
}

std::optional<Collider::LocalHit> BoxCollider::Intersect(const Ray& localRay,
                                                         float maxDistance) const {
    // A miss turns into 0, which the next test rejects.
    const float distance = m_box.Intersect(localRay).value_or(0);
    if (distance <= 0 || distance > maxDistance) {
        return std::nullopt;
    }
    const Vector3 offset = localRay.PointAt(distance) - Center();
    // The hit lies on the face with the least depth left. With extents (1, 1, 1) and offset (1,
    // 0.2, 0.3) the depths are (0, 0.8, 0.7), so face is 0, and a ray heading towards -x gets the
    // normal +x.
    const Vector3 depth = m_box.Extents() - glm::abs(offset);
    const int face = depth.x <= depth.y && depth.x <= depth.z ? 0 : depth.y <= depth.z ? 1 : 2;
    Vector3 normal(0);
    normal[face] = localRay.Direction[face] < 0 ? 1 : -1;
    return LocalHit{distance, normal};
}

}  // namespace Platform
