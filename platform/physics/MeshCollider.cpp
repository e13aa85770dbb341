/*
 * Tests rays against the triangles of a mesh. The first ray after SetSharedMesh builds a Surface,
 * the triangles with a tree over their boxes, and later rays reuse it. Without a mesh LocalBounds
 * is empty, so ColliderIndex leaves the collider out and does not call Intersect, which needs a
 * mesh.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/geometry/BoxTree.h"

namespace Platform {
namespace {

struct Triangle {
    Vector3 Corner;
    Vector3 EdgeU;
    Vector3 EdgeV;

    // Solves for the hit as Corner + u * EdgeU + v * EdgeV. With Corner at the origin, edges (1,
    // 0, 0) and (0, 1, 0), and a ray from (0.25, 0.25, 2) along (0, 0, -1), facing is 1, u and v
    // are 0.25 and the distance is 2.
    std::optional<float> Intersect(const Ray& ray) const {
        // Each triangle reaches a hair past its edges, so that a ray along one hits either side.
        constexpr float Overlap = 1e-5f;
        const Vector3 across = Cross(ray.Direction, EdgeV);
        const float facing = Dot(EdgeU, across);
        // Passes only rays that run against EdgeU x EdgeV; back faces, edge-on rays and NaN stop
        // here, before the divisions.
        if (!(facing > 0)) {
            return std::nullopt;
        }
        const Vector3 offset = ray.Origin - Corner;
        const Vector3 along = Cross(offset, EdgeU);
        const float u = Dot(offset, across) / facing;
        const float v = Dot(ray.Direction, along) / facing;
        const float distance = Dot(EdgeV, along) / facing;
        const bool hit = u >= -Overlap && v >= -Overlap && u + v <= 1 + Overlap && distance >= 0;
        return hit ? std::optional(distance) : std::nullopt;
    }
};

}  // namespace

struct MeshCollider::Surface {
    explicit Surface(const MeshData& mesh) {
        // Such a mesh leaves no triangles and an empty tree, so rays pass through it; the fault
        // check comes before its indices are used.
        if (mesh.Topology != MeshTopology::Triangles || !mesh.FindFault().empty()) {
            return;
        }
        std::vector<Bounds> boxes;
        for (const auto& indices : mesh.SubMeshes) {
            // Written as i + 2 because size() - 2 would wrap round for an empty list; one or two
            // leftover indices are ignored.
            for (size_t i = 0; i + 2 < indices.size(); i += 3) {
                const Vector3& a = mesh.Positions[indices[i]];
                const Vector3& b = mesh.Positions[indices[i + 1]];
                const Vector3& c = mesh.Positions[indices[i + 2]];
                Triangles.push_back({a, b - a, c - a});
                const Bounds box{glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))};
                boxes.push_back(box.Grown(SeamMargin));
            }
        }
        Tree = BoxTree(boxes);
    }

    std::vector<Triangle> Triangles;
    BoxTree Tree;
};

void MeshCollider::Describe(FieldTable<MeshCollider>& table) {
    table.Property("SharedMesh", &MeshCollider::SharedMesh, &MeshCollider::SetSharedMesh);
}

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    m_mesh = std::move(mesh);
    m_surface = nullptr;
    ShapeChanged();
}

std::optional<Bounds> MeshCollider::LocalBounds() const {
    return m_mesh ? std::optional(m_mesh->LocalBounds()) : std::nullopt;
}

std::optional<Collider::LocalHit> MeshCollider::Intersect(const Ray& localRay,
                                                          float maxDistance) const {
    if (!m_surface) {
        m_surface = std::make_shared<Surface>(m_mesh->Data());
    }
    std::optional<LocalHit> nearest;
    m_surface->Tree.SearchAlong(localRay, maxDistance, [&](int index) {
        const Triangle& triangle = m_surface->Triangles[index];
        if (const auto distance = triangle.Intersect(localRay);
            distance && *distance <= maxDistance) {
            maxDistance = *distance;
            // The normal keeps the length of the cross product; ColliderIndex::Cast normalises it
            // after taking it to world space.
            nearest = {maxDistance, Cross(triangle.EdgeU, triangle.EdgeV)};
        }
    });
    return nearest;
}

}  // namespace Platform
