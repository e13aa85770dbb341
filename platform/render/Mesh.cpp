/*
 * Holds mesh data together with a bounding box that is worked out on first demand and cached. Edit
 * drops the box, and OnUploaded may drop the data itself.
 */
#include "platform/render/Mesh.h"

namespace Platform {

Mesh::Mesh(MeshData data) : m_data(std::move(data)) {}

const std::shared_ptr<Mesh>& Mesh::Quad() {
    static const auto quad = [] {
        MeshData data;
        data.Positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
        data.Normals.assign(4, Direction::Back);
        data.Uv0 = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        // Seen from -z, corners 0, 2, 1 run bottom left, top left, bottom right: clockwise, so the
        // front faces the viewer there.
        data.Indices() = {0, 2, 1, 2, 3, 1};
        return std::make_shared<Mesh>(std::move(data));
    }();
    return quad;
}

MeshData& Mesh::Edit() {
    MarkChanged();
    // This also discards a box given through SetLocalBounds.
    m_bounds.reset();
    return m_data;
}

const Bounds& Mesh::LocalBounds() const {
    if (!m_bounds) {
        // Growing from the first vertex keeps the origin out of the box of a mesh that lies
        // elsewhere; an empty mesh gets a point at the origin.
        const Vector3 first = m_data.Positions.empty() ? Vector3(0) : m_data.Positions.front();
        m_bounds = Bounds{first, first};
        for (const Vector3& position : m_data.Positions) {
            m_bounds->Encapsulate(position);
        }
    }
    return *m_bounds;
}

void Mesh::OnUploaded() const {
    if (m_deviceOnly) {
        // The bounds and the number of sub-meshes are still wanted when the data is gone.
        LocalBounds();
        MeshData hollow;
        hollow.SubMeshes.resize(m_data.SubMeshes.size());
        m_data = std::move(hollow);
    }
}

}  // namespace Platform
