/*
 * Holds copies of the draws' matrices and blocks so that several cameras can draw them. Add fills
 * the next slot, or points it at the arrays of an earlier one when they are equal. Submit, called
 * with a list that has begun for its camera, skips unseen layers and instances and adds the rest.
 * Clear ends the round and leaves the slots' arrays allocated for the next.
 */
#include "platform/render/DrawQueue.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Errors.h"

namespace Platform {
namespace {

/// A box that is not finite says nothing of where its instance lies, which is then drawn.
bool MaySee(const DrawList& list, const Bounds& box) {
    for (int axis = 0; axis < 3; ++axis) {
        // Infinite or NaN corners can turn the plane sums into NaN, which fails the test and would
        // hide the instance.
        if (!std::isfinite(box.Min[axis]) || !std::isfinite(box.Max[axis])) {
            return true;
        }
    }
    return list.Sees(box);
}

}  // namespace

void DrawQueue::Add(std::shared_ptr<const Mesh> mesh, std::span<const Matrix4> matrices,
                    std::shared_ptr<const Material> material, int layer, const PropertyBlock* block,
                    int subMesh, std::span<const Bounds> instanceBounds) {
    // The checks come before m_used grows, so a rejected call leaves the queue as it was.
    if (!mesh || !material) {
        throw NullReferenceError("A draw needs a mesh and a material.");
    }
    // Submit reads the first matrix of a slot's arrays, so no slot may be made without one.
    if (matrices.empty()) {
        return;
    }
    if (!instanceBounds.empty() && instanceBounds.size() != matrices.size()) {
        throw ArgumentError("An instanced draw needs a box for each of its matrices, or none.");
    }
    const size_t index = m_used++;
    Slot& slot = index < m_slots.size() ? m_slots[index] : m_slots.emplace_back();
    slot.Geometry = std::move(mesh);
    slot.Look = std::move(material);
    // Comparing with the copies just made reads memory that is at hand, where copying again would
    // write as much to memory that is not.
    const size_t before = index > 0 ? m_slots[index - 1].Arrays : index;
    // `before` is the slot that owns the arrays, not merely the previous one, so a reference is
    // never more than one step long: a mesh drawn in three materials from slot 3 on gives slots 3,
    // 4 and 5 the value 3.
    if (index > 0 && Holds(m_slots[before], matrices, block, instanceBounds)) {
        slot.Arrays = before;
    } else {
        slot.Arrays = index;
        slot.Matrices.assign(matrices.begin(), matrices.end());
        slot.InstanceBounds.assign(instanceBounds.begin(), instanceBounds.end());
        slot.LookedAt = 0;
        slot.HasBlock = block != nullptr;
        if (block) {
            slot.Block = *block;
        }
    }
    slot.SubMesh = subMesh;
    slot.Layer = layer;
}

bool DrawQueue::Holds(const Slot& slot, std::span<const Matrix4> matrices,
                      const PropertyBlock* block, std::span<const Bounds> instanceBounds) {
    // The sizes are compared first, so the byte comparison stays within both arrays. Bytes can
    // differ where values are equal, as with 0 and -0; that costs only another copy.
    return slot.Matrices.size() == matrices.size() &&
           std::memcmp(slot.Matrices.data(), matrices.data(), matrices.size_bytes()) == 0 &&
           std::ranges::equal(slot.InstanceBounds, instanceBounds) &&
           (block ? slot.HasBlock && slot.Block.IsCopyOf(*block) : !slot.HasBlock);
}

void DrawQueue::Submit(DrawList& list) {
    ++m_submits;
    for (size_t i = 0; i < m_used; ++i) {
        const Slot& slot = m_slots[i];
        if (!list.Sees(slot.Layer)) {
            continue;
        }
        Slot& arrays = m_slots[slot.Arrays];
        // Slots that share arrays share the result, found once per Submit. The owner may have been
        // skipped for its layer, so whichever slot needs the result first has it computed.
        if (arrays.LookedAt != m_submits) {
            LookAt(arrays, list);
        }
        if (arrays.SeenCount == 0) {
            continue;
        }
        const bool seesAll = arrays.SeenCount == arrays.Matrices.size();
        const PropertyBlock* block = !arrays.HasBlock ? nullptr
                                     : seesAll        ? &arrays.Block
                                                      : &arrays.SeenBlock;
        // Placed by its first instance whether that is seen or not, so that what is sorted by
        // distance keeps its order as the camera turns.
        list.Add({slot.Geometry.get(), slot.SubMesh, slot.Look.get(), block,
                  seesAll ? arrays.Matrices : arrays.SeenMatrices},
                 PositionOf(arrays.Matrices.front()));
    }
}

void DrawQueue::LookAt(Slot& slot, const DrawList& list) {
    slot.LookedAt = m_submits;
    slot.SeenCount = slot.Matrices.size();
    if (slot.InstanceBounds.empty()) {
        return;
    }
    m_seen.clear();
    for (size_t i = 0; i < slot.InstanceBounds.size(); ++i) {
        if (MaySee(list, slot.InstanceBounds[i])) {
            m_seen.push_back(i);
        }
    }
    slot.SeenCount = m_seen.size();
    // With none or all seen, Submit does not read the Seen arrays, so they may stay out of date.
    // Otherwise, if boxes 1 and 3 of 5 are seen, they get entries 1 and 3, and matrices and block
    // values stay paired.
    if (slot.SeenCount == 0 || slot.SeenCount == slot.Matrices.size()) {
        return;
    }
    slot.SeenMatrices.clear();
    for (const size_t i : m_seen) {
        slot.SeenMatrices.push_back(slot.Matrices[i]);
    }
    if (slot.HasBlock) {
        slot.SeenBlock.TakeInstances(slot.Block, m_seen);
    }
}

void DrawQueue::Clear() {
    // Only slots in use can hold a mesh or material, so counting m_used down to 0 releases them
    // all.
    for (; m_used > 0; --m_used) {
        m_slots[m_used - 1].Geometry.reset();
        m_slots[m_used - 1].Look.reset();
    }
}

}  // namespace Platform
