#pragma once

#include "platform/physics/Collider.h"

namespace Platform {

/// A box in the object's own space. A ray that starts inside it does not hit it.
class BoxCollider final : public Collider {
public:
    static void Describe(FieldTable<BoxCollider>& table);

    Vector3 Center() const { return m_box.Center(); }
    Vector3 Size() const { return m_box.Size(); }
    void SetCenter(const Vector3& center);
    void SetSize(const Vector3& size);

    std::optional<Bounds> LocalBounds() const override { return m_box; }
    std::optional<LocalHit> Intersect(const Ray& localRay, float maxDistance) const override;

private:
    Bounds m_box = Bounds::FromCenter(Vector3(0), Vector3(1));
};

}  // namespace Platform
