/*
 * Keeps the shared index in step: enabling adds a collider, disabling removes it, and a shape
 * change marks the tree stale.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/ColliderIndex.h"

namespace Platform {

void Collider::OnEnable() {
    ColliderIndex::Instance().Add(*this);
}

void Collider::OnDisable() {
    ColliderIndex::Instance().Remove(*this);
}

void Collider::ShapeChanged() {
    ColliderIndex::Instance().Invalidate();
}

}  // namespace Platform
