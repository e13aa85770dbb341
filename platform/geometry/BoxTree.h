#pragma once

#include <span>
#include <vector>

#include "platform/geometry/Shapes.h"

namespace Platform {

/// A fixed hierarchy of boxes, for finding the nearest of many things or all that lie within reach.
class BoxTree {
public:
    BoxTree() = default;

    /// The items are the indices into `boxes`.
    explicit BoxTree(std::span<const Bounds> boxes);

    /// Calls `visit(item)`, near ones first, for the items whose `distanceTo(box)` is at most
    /// `limit`, and perhaps a few more. `visit` may lower `limit` to narrow the rest of the search.
    template <typename DistanceTo, typename Visit>
    void Search(const float& limit, DistanceTo distanceTo, Visit visit) const {
        if (!m_nodes.empty() && distanceTo(m_nodes[0].Box) <= limit) {
            Descend(m_nodes[0], limit, distanceTo, visit);
        }
    }

    /// The same for the items whose boxes a ray enters within `limit`.
    template <typename Visit>
    void SearchAlong(const Ray& ray, const float& limit, Visit visit) const {
        // NaN is beyond every limit, an infinite one too.
        Search(
            limit, [&](const Bounds& box) { return box.Intersect(ray).value_or(NAN); }, visit);
    }

private:
    /// A leaf holds `Count` entries of m_items from `First`. A branch has Count 0, and its two
    /// children are the nodes `First` and `First` + 1.
    struct Node {
        Bounds Box;
        int First = 0;
        int Count = 0;
    };

    void Split(int index, std::span<const Bounds> boxes);

    template <typename DistanceTo, typename Visit>
    void Descend(const Node& node, const float& limit, DistanceTo& distanceTo, Visit& visit) const {
        if (node.Count > 0) {
            for (int i = 0; i < node.Count; ++i) {
                visit(m_items[node.First + i]);
            }
            return;
        }
        const Node* children = &m_nodes[node.First];
        const float distances[] = {distanceTo(children[0].Box), distanceTo(children[1].Box)};
        const int nearer = distances[1] < distances[0];
        for (const int side : {nearer, 1 - nearer}) {
            if (distances[side] <= limit) {
                Descend(children[side], limit, distanceTo, visit);
            }
        }
    }

    std::vector<Node> m_nodes;
    std::vector<int> m_items;
};

}  // namespace Platform
