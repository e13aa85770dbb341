/*
 * Finds the nearest collider along a world-space ray. Adding, removing or reshaping one marks the
 * tree stale; Cast rebuilds it if it is stale or a placed transform has changed, then tests
 * candidates in their local space. Tree indices match m_placed, which Rebuild fills in step with
 * the boxes.
 */
#include "platform/physics/ColliderIndex.h"

#include <utility>

namespace Platform {

ColliderIndex& ColliderIndex::Instance() {
    static ColliderIndex index;
    return index;
}

void ColliderIndex::Add(Collider& collider) {
    collider.m_slot = m_colliders.size();
    m_colliders.push_back(&collider);
    Invalidate();
}

void ColliderIndex::Remove(Collider& collider) {
    // The last collider takes the freed slot, and its m_slot must follow, or its own removal would
    // strike the wrong entry.
    m_colliders[collider.m_slot] = m_colliders.back();
    m_colliders.back()->m_slot = collider.m_slot;
    m_colliders.pop_back();
    Invalidate();
}

bool ColliderIndex::AnyMoved() {
    const uint64_t changes = Transform::ChangeCount();
    return std::exchange(m_transformChanges, changes) != changes &&
           std::ranges::any_of(m_placed, [](const Placed& placed) {
               return placed.Shape->GetTransform().Version() != placed.TransformVersion;
           });
}

void ColliderIndex::Rebuild() {
    std::vector<Bounds> boxes;
    m_placed.clear();
    for (Collider* collider : m_colliders) {
        if (const auto bounds = collider->LocalBounds()) {
            const Transform& transform = collider->GetTransform();
            boxes.push_back(bounds->Transformed(transform.LocalToWorld()).Grown(SeamMargin));
            m_placed.push_back({collider, transform.Version(), transform.WorldToLocal()});
        }
    }
    m_tree = BoxTree(boxes);
    m_stale = false;
}

std::optional<RayHit> ColliderIndex::Cast(const Ray& ray, float maxDistance, uint32_t layerMask) {
    // Staleness is tested first: after a Remove, m_placed still holds the removed collider, and
    // AnyMoved reads through those pointers.
    if (m_stale || AnyMoved()) {
        Rebuild();
    }
    std::optional<RayHit> nearest;
    m_tree.SearchAlong(ray, maxDistance, [&](int index) {
        const auto& [shape, version, toLocal] = m_placed[index];
        if ((Layers::MaskOf(shape->Owner().Layer()) & layerMask) == 0) {
            return;
        }
        const Ray localRay{TransformPoint(toLocal, ray.Origin),
                           TransformVector(toLocal, ray.Direction)};
        // The local direction is not normalised, so distances stay comparable: at scale 2 a unit
        // direction becomes 0.5 long, and a hit 5 local units away still has distance 10.
        if (const auto hit = shape->Intersect(localRay, maxDistance)) {
            // With the vector on the left this applies the inverse transpose, which keeps normals
            // perpendicular under uneven scale.
            const Vector3 normal = glm::normalize(hit->Normal * glm::mat3(toLocal));
            maxDistance = hit->Distance;
            nearest = {shape, ray.PointAt(maxDistance), normal, maxDistance};
        }
    });
    return nearest;
}

}  // namespace Platform
