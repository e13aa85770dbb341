#pragma once

#include <deque>
#include <memory>
#include <span>
#include <vector>

#include "platform/render/DrawList.h"

namespace Platform {

/// Draws that wait for the frame's cameras. Its slots are reused from frame to frame, with the
/// memory of their arrays.
class DrawQueue {
public:
    /// Throws a NullReferenceError without a mesh or material. `instanceBounds` is empty, or holds
    /// a box in the world for each matrix; then a camera draws only the instances whose box it
    /// sees.
    void Add(std::shared_ptr<const Mesh> mesh, std::span<const Matrix4> matrices,
             std::shared_ptr<const Material> material, int layer, const PropertyBlock* block,
             int subMesh, std::span<const Bounds> instanceBounds = {});

    /// What it adds points into the queue until the next Submit, Add or Clear.
    void Submit(DrawList& list);

    /// Lets go of the meshes and materials.
    void Clear();

private:
    struct Slot {
        std::shared_ptr<const Mesh> Geometry;
        std::shared_ptr<const Material> Look;
        std::vector<Matrix4> Matrices;
        PropertyBlock Block;
        bool HasBlock = false;
        std::vector<Bounds> InstanceBounds;
        /// Of the instances, how many the camera of Submit number `LookedAt` sees, and those
        /// instances alone when it sees only some.
        size_t LookedAt = 0;
        size_t SeenCount = 0;
        std::vector<Matrix4> SeenMatrices;
        PropertyBlock SeenBlock;
        int SubMesh = 0;
        int Layer = 0;
        /// The slot whose matrices and block it draws with: its own, or those of the one before
        /// when it was given the same again, as a draw in several materials is.
        size_t Arrays = 0;
    };

    static bool Holds(const Slot& slot, std::span<const Matrix4> matrices,
                      const PropertyBlock* block, std::span<const Bounds> instanceBounds);

    /// Finds the instances of the slot that the list's camera sees.
    void LookAt(Slot& slot, const DrawList& list);

    /// A camera's hook may add a draw while a list points into the others.
    std::deque<Slot> m_slots;
    size_t m_used = 0;
    size_t m_submits = 0;
    std::vector<size_t> m_seen;
};

}  // namespace Platform
