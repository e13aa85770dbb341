/*
 * Bakes the geometry of its members into one mesh for each pair of material and layer, in the
 * space of the root, and submits those meshes under the root's matrix. Combine enlists renderers
 * and points them at the batch. Invalidate only sets a flag, and the next Submit rebuilds the
 * groups.
 */
#include "platform/render/StaticBatch.h"

namespace Platform {

void StaticBatch::Combine(SceneObject& root) {
    StaticBatch& batch = root.GetOrAddComponent<StaticBatch>();
    // Leavers go first: one that has left but is still listed can join again, and would then be in
    // the list, and in the mesh, twice.
    batch.DropLeavers();
    for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
        if (CanJoin(*renderer)) {
            renderer->m_batch = batch;
            batch.m_members.emplace_back(renderer);
        }
    }
    batch.Rebuild();
}

// Sorting layer and order must be 0 because Submit passes no order on. The queue may be 2500 at
// most, as things beyond it are sorted by distance and merged ones share a single centre.
bool StaticBatch::CanJoin(const MeshRenderer& renderer) {
    if (renderer.m_batch || !renderer.SharedMesh() || !renderer.SharedMaterial()) {
        return false;
    }
    const MeshData& data = renderer.SharedMesh()->Data();
    return renderer.SharedMaterial()->Queue() <= RenderQueue::LastOpaque &&
           renderer.SortingLayer == 0 && renderer.SortingOrder == 0 &&
           data.Topology == MeshTopology::Triangles && !data.Positions.empty() &&
           data.FindFault().empty();
}

Bounds StaticBatch::WorldBounds() const {
    Bounds bounds = m_groups.empty() ? Bounds() : m_groups.front().Geometry->LocalBounds();
    for (const Group& group : m_groups) {
        bounds.Encapsulate(group.Geometry->LocalBounds());
    }
    return bounds.Transformed(GetTransform().LocalToWorld());
}

void StaticBatch::Submit(DrawList& list) {
    if (m_isStale) {
        Rebuild();
    }
    const Matrix4& toWorld = GetTransform().LocalToWorld();
    for (const Group& group : m_groups) {
        const Bounds bounds = group.Geometry->LocalBounds().Transformed(toWorld);
        if (list.Sees(group.Layer) && list.Sees(bounds)) {
            list.Add({group.Geometry.get(), 0, group.Look.get(), nullptr, {&toWorld, 1}},
                     bounds.Center());
        }
    }
}

// A handle is empty once its renderer is destroyed; one that has left no longer points here.
void StaticBatch::DropLeavers() {
    std::erase_if(m_members,
                  [this](const auto& member) { return !member || member->m_batch.Get() != this; });
}

void StaticBatch::Rebuild() {
    m_isStale = false;
    m_groups.clear();
    DropLeavers();
    // With the root at x = 10 and a member at 12, vertices are baked around 2; when the root moves
    // to 20 they are drawn around 22.
    const Matrix4 toRoot = GetTransform().WorldToLocal();
    for (const Handle<MeshRenderer>& member : m_members) {
        // Stays a member, so a later rebuild can bring it back.
        if (!member->IsActiveAndEnabled()) {
            continue;
        }
        const MeshData& part = member->SharedMesh()->Data();
        for (size_t subMesh = 0; subMesh < part.SubMeshes.size(); ++subMesh) {
            DataFor(*member).Append(part, toRoot * member->GetTransform().LocalToWorld(), subMesh);
        }
    }
}

// Groups by the same material object, not by equal contents. The mesh is held by pointer, so it
// stays put when the list of groups grows.
MeshData& StaticBatch::DataFor(const MeshRenderer& member) {
    const int layer = member.Owner().Layer();
    for (Group& group : m_groups) {
        if (group.Look == member.SharedMaterial() && group.Layer == layer) {
            return group.Geometry->Edit();
        }
    }
    m_groups.push_back({member.SharedMaterial(), layer, std::make_unique<Mesh>()});
    return m_groups.back().Geometry->Edit();
}

}  // namespace Platform
