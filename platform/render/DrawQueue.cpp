#include "platform/render/DrawQueue.h"

#include "platform/core/Errors.h"

namespace Platform {

void DrawQueue::Add(std::shared_ptr<const Mesh> mesh, std::span<const Matrix4> matrices,
                    std::shared_ptr<const Material> material, int layer, const PropertyBlock* block,
                    int subMesh) {
    if (!mesh || !material) {
        throw NullReferenceError("A draw needs a mesh and a material.");
    }
    if (matrices.empty()) {
        return;
    }
    Slot& slot = m_used < m_slots.size() ? m_slots[m_used] : m_slots.emplace_back();
    ++m_used;
    slot.Geometry = std::move(mesh);
    slot.Look = std::move(material);
    slot.Matrices.assign(matrices.begin(), matrices.end());
    slot.HasBlock = block != nullptr;
    if (block) {
        slot.Block = *block;
    }
    slot.SubMesh = subMesh;
    slot.Layer = layer;
}

void DrawQueue::Submit(DrawList& list) const {
    for (size_t i = 0; i < m_used; ++i) {
        const Slot& slot = m_slots[i];
        if (list.Sees(slot.Layer)) {
            list.Add({slot.Geometry.get(), slot.SubMesh, slot.Look.get(),
                      slot.HasBlock ? &slot.Block : nullptr, slot.Matrices},
                     PositionOf(slot.Matrices.front()));
        }
    }
}

void DrawQueue::Clear() {
    for (; m_used > 0; --m_used) {
        m_slots[m_used - 1].Geometry.reset();
        m_slots[m_used - 1].Look.reset();
    }
}

}  // namespace Platform
