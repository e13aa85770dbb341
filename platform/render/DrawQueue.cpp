#include "platform/render/DrawQueue.h"

#include <cstring>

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
    const size_t index = m_used++;
    Slot& slot = index < m_slots.size() ? m_slots[index] : m_slots.emplace_back();
    slot.Geometry = std::move(mesh);
    slot.Look = std::move(material);
    // Comparing with the copies just made reads memory that is at hand, where copying again would
    // write as much to memory that is not.
    const size_t before = index > 0 ? m_slots[index - 1].Arrays : index;
    if (index > 0 && Holds(m_slots[before], matrices, block)) {
        slot.Arrays = before;
    } else {
        slot.Arrays = index;
        slot.Matrices.assign(matrices.begin(), matrices.end());
        slot.HasBlock = block != nullptr;
        if (block) {
            slot.Block = *block;
        }
    }
    slot.SubMesh = subMesh;
    slot.Layer = layer;
}

bool DrawQueue::Holds(const Slot& slot, std::span<const Matrix4> matrices,
                      const PropertyBlock* block) {
    return slot.Matrices.size() == matrices.size() &&
           std::memcmp(slot.Matrices.data(), matrices.data(), matrices.size_bytes()) == 0 &&
           (block ? slot.HasBlock && slot.Block.IsCopyOf(*block) : !slot.HasBlock);
}

void DrawQueue::Submit(DrawList& list) const {
    for (size_t i = 0; i < m_used; ++i) {
        const Slot& slot = m_slots[i];
        const Slot& arrays = m_slots[slot.Arrays];
        if (list.Sees(slot.Layer)) {
            list.Add({slot.Geometry.get(), slot.SubMesh, slot.Look.get(),
                      arrays.HasBlock ? &arrays.Block : nullptr, arrays.Matrices},
                     PositionOf(arrays.Matrices.front()));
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
