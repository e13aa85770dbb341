#pragma once

#include <memory>

#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"

namespace Platform {

/// Stops rays at the front faces of a mesh. The triangles are read when the first ray comes near:
/// after editing the mesh, set it again.
class MeshCollider final : public Collider {
public:
    static void Describe(FieldTable<MeshCollider>& table);

    const std::shared_ptr<Mesh>& SharedMesh() const { return m_mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

    std::optional<Bounds> LocalBounds() const override;
    std::optional<LocalHit> Intersect(const Ray& localRay, float maxDistance) const override;

private:
    struct Surface;

    std::shared_ptr<Mesh> m_mesh;
    mutable std::shared_ptr<const Surface> m_surface;
};

}  // namespace Platform
