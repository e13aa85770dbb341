#pragma once

#include <vector>

#include "platform/geometry/BoxTree.h"
#include "platform/physics/Collider.h"

namespace Platform {

/// The enabled colliders, in a tree that the first ray after a change rebuilds.
class ColliderIndex {
public:
    static ColliderIndex& Instance();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Invalidate() { m_stale = true; }

    std::optional<RayHit> Cast(const Ray& ray, float maxDistance, uint32_t layerMask);

private:
    struct Placed {
        Collider* Shape;
        uint32_t TransformVersion;
        Matrix4 WorldToLocal;
    };

    bool AnyMoved();
    void Rebuild();

    std::vector<Collider*> m_colliders;
    std::vector<Placed> m_placed;
    BoxTree m_tree;
    bool m_stale = false;
    uint64_t m_transformChanges = 0;
};

}  // namespace Platform
