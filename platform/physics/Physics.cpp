/*
 * Passes ray queries on to the single collider index and registers the box and mesh collider
 * types; it keeps no state itself.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/ColliderIndex.h"
#include "platform/physics/MeshCollider.h"

namespace Platform {

std::optional<RayHit> CastRay(const Ray& ray, float maxDistance, uint32_t layerMask) {
    return ColliderIndex::Instance().Cast(ray, maxDistance, layerMask);
}

void RegisterPhysicsTypes() {
    RegisterTypes<BoxCollider, MeshCollider>();
}

}  // namespace Platform
