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
    /// Throws a NullReferenceError without a mesh or material.
    void Add(std::shared_ptr<const Mesh> mesh, std::span<const Matrix4> matrices,
             std::shared_ptr<const Material> material, int layer, const PropertyBlock* block,
             int subMesh);

    void Submit(DrawList& list) const;

    /// Lets go of the meshes and materials.
    void Clear();

private:
    struct Slot {
        std::shared_ptr<const Mesh> Geometry;
        std::shared_ptr<const Material> Look;
        std::vector<Matrix4> Matrices;
        PropertyBlock Block;
        bool HasBlock = false;
        int SubMesh = 0;
        int Layer = 0;
        /// The slot whose matrices and block it draws with: its own, or those of the one before
        /// when it was given the same again, as a draw in several materials is.
        size_t Arrays = 0;
    };

    static bool Holds(const Slot& slot, std::span<const Matrix4> matrices,
                      const PropertyBlock* block);

    /// A camera's hook may add a draw while a list points into the others.
    std::deque<Slot> m_slots;
    size_t m_used = 0;
};

}  // namespace Platform
