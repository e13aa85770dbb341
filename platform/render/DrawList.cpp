/*
 * Gathers what one camera draws: Begin sets the view and empties the list, the Sees tests tell
 * callers what to leave out, and Sorted orders what was added. Add itself tests nothing.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <tuple>

#include "platform/scene/Layers.h"

namespace Platform {

void DrawList::Begin(const Matrix4& eyeToWorld, const Matrix4& viewProjection, uint32_t layerMask) {
    m_eyeToWorld = eyeToWorld;
    m_layerMask = layerMask;
    m_entries.clear();
    const Matrix4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        // In clip space a visible point has -w <= x <= w, and likewise for y and z; each half of
        // that is one plane.
        m_frustumPlanes[2 * axis] = rows[3] + rows[axis];
        m_frustumPlanes[2 * axis + 1] = rows[3] - rows[axis];
    }
}

bool DrawList::Sees(int layer) const {
    return (m_layerMask & Layers::MaskOf(layer)) != 0;
}

bool DrawList::Sees(const Bounds& worldBounds) const {
    const Vector4 center(worldBounds.Center(), 1);
    const Vector3 extents = worldBounds.Extents();
    return std::ranges::all_of(m_frustumPlanes, [&](const Vector4& plane) {
        // Tests the corner farthest along the plane's normal: if even that lies behind, the whole
        // box is out.
        return Dot(plane, center) + Dot(glm::abs(Vector3(plane)), extents) >= 0;
    });
}

void DrawList::Add(const DrawItem& item, const Vector3& center, int64_t sortingOrder) {
    const int queue = item.Look->Queue();
    const float depth = Dot(center - PositionOf(m_eyeToWorld), Vector3(m_eyeToWorld[2]));
    // A NaN depth would leave the sort without a valid order, so depths that are not finite count
    // as 0.
    const bool byDepth = queue > RenderQueue::LastOpaque && std::isfinite(depth);
    m_entries.push_back({item, queue, sortingOrder, byDepth ? depth : 0});
}

std::span<const DrawList::Entry> DrawList::Sorted() {
    std::ranges::stable_sort(m_entries, {}, [](const Entry& entry) {
        return std::tuple(entry.Queue, entry.SortingOrder, -entry.Depth);
    });
    return m_entries;
}

}  // namespace Platform
