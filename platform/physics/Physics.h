#pragma once

#include "platform/physics/Collider.h"

namespace Platform {

/// The first collider that the ray meets within `maxDistance`, among those on the mask's layers.
std::optional<RayHit> CastRay(const Ray& ray, float maxDistance = INFINITY,
                              uint32_t layerMask = Layers::All);

void RegisterPhysicsTypes();

}  // namespace Platform
