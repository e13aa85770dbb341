/*
 * Submits a mesh for drawing unless a static batch does so in its place. Enabling and disabling
 * keep the batch but invalidate it, whereas a new mesh or material leaves it.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/StaticBatch.h"

namespace Platform {

void MeshRenderer::Describe(FieldTable<MeshRenderer>& table) {
    table.Base<Renderer>().Property("Mesh", &MeshRenderer::SharedMesh,
                                    &MeshRenderer::SetSharedMesh);
}

void MeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    m_mesh = std::move(mesh);
    LeaveBatch();
}

Bounds MeshRenderer::WorldBounds() const {
    // Without a mesh, the default box is transformed instead.
    return (m_mesh ? m_mesh->LocalBounds() : Bounds()).Transformed(GetTransform().LocalToWorld());
}

void MeshRenderer::OnEnable() {
    Renderer::OnEnable();
    if (m_batch) {
        m_batch->Invalidate();
    }
}

void MeshRenderer::OnDisable() {
    Renderer::OnDisable();
    if (m_batch) {
        m_batch->Invalidate();
    }
}

void MeshRenderer::Submit(DrawList& list) {
    if (!m_mesh || m_batch) {
        return;
    }
    if (const Bounds bounds = WorldBounds(); IsSeen(list, bounds)) {
        Add(list, *m_mesh, {&GetTransform().LocalToWorld(), 1}, bounds.Center());
    }
}

void MeshRenderer::LeaveBatch() {
    if (m_batch) {
        // The handle is emptied before the call, so this renderer no longer refers to the batch
        // while Invalidate runs.
        std::exchange(m_batch, {})->Invalidate();
    }
}

}  // namespace Platform
