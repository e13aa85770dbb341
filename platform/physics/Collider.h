#pragma once

#include <optional>

#include "platform/geometry/Shapes.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

class Collider;

/// Added round the boxes that are searched, lest rounding let a ray slip through a seam.
inline constexpr float SeamMargin = 1e-4f;

struct RayHit {
    Collider* Target = nullptr;
    Vector3 Point;
    Vector3 Normal;
    float Distance = 0;
};

/// A shape that stops rays while it is enabled. It follows its transform at once.
class Collider : public Component {
public:
    /// Where a ray meets the shape, in the object's own space. `Distance` is in lengths of the
    /// ray's direction, which need not be 1 there.
    struct LocalHit {
        float Distance = 0;
        Vector3 Normal;
    };

    /// Nothing when there is no shape to hit.
    virtual std::optional<Bounds> LocalBounds() const = 0;
    virtual std::optional<LocalHit> Intersect(const Ray& localRay, float maxDistance) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// For derived classes to call when LocalBounds may have changed.
    static void ShapeChanged();

private:
    friend class ColliderIndex;

    size_t m_slot = 0;
};

}  // namespace Platform
