#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace Platform {

/// A sub-mesh to draw. What it points at must last until the camera is done.
struct DrawItem {
    const Mesh* Geometry;
    int SubMesh;
    const Material* Look;
    const PropertyBlock* Block;
    std::span<const Matrix4> Matrices;
};

/// What one camera is about to draw: it decides what is seen, and in which order.
class DrawList {
public:
    struct Entry {
        DrawItem Item;
        int Queue;
        int64_t SortingOrder;

        /// From the eye, along its line of sight; 0 for opaque things.
        float Depth;
    };

    /// Empties the list for a camera.
    void Begin(const Matrix4& eyeToWorld, const Matrix4& viewProjection, uint32_t layerMask);

    const Matrix4& EyeToWorld() const { return m_eyeToWorld; }

    bool Sees(int layer) const;
    bool Sees(const Bounds& worldBounds) const;

    /// `center` places it among the transparent things.
    void Add(const DrawItem& item, const Vector3& center, int64_t sortingOrder = 0);

    /// By queue, then sorting order, then from far to near if transparent, else as they came.
    std::span<const Entry> Sorted();

private:
    Matrix4 m_eyeToWorld;

    /// Their positive sides face inwards.
    std::array<Vector4, 6> m_frustumPlanes;
    uint32_t m_layerMask = 0;
    std::vector<Entry> m_entries;
};

}  // namespace Platform
