/*
 * Builds the tree from the root down in one array of nodes. Split fits a box around a node's
 * items, then halves them along the longest side until at most LeafSize remain. It reorders
 * m_items in place, so each leaf ends up with one unbroken run of it.
 */
#include "platform/geometry/BoxTree.h"

#include <numeric>

namespace Platform {
namespace {

constexpr int LeafSize = 4;

}  // namespace

BoxTree::BoxTree(std::span<const Bounds> boxes) : m_items(boxes.size()) {
    if (!boxes.empty()) {
        std::iota(m_items.begin(), m_items.end(), 0);
        m_nodes.push_back({.Count = static_cast<int>(boxes.size())});
        Split(0, boxes);
    }
}

void BoxTree::Split(int index, std::span<const Bounds> boxes) {
    // Copied out, because the push_backs below may move the nodes.
    const int first = m_nodes[index].First;
    const int count = m_nodes[index].Count;
    const std::span items(&m_items[first], count);
    Bounds box = boxes[items[0]];
    for (const int item : items) {
        box.Encapsulate(boxes[item]);
    }
    m_nodes[index].Box = box;
    if (count <= LeafSize) {
        return;
    }

    const Vector3 size = box.Size();
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.z >= size.y ? 2 : 1;
    const int half = count / 2;
    // Min + Max is twice the centre, which sorts the same. NaN would break the ordering that
    // nth_element requires, so it counts as 0.
    std::ranges::nth_element(items, items.begin() + half, {}, [&](int item) {
        const float place = boxes[item].Min[axis] + boxes[item].Max[axis];
        return std::isnan(place) ? 0 : place;
    });

    const int children = static_cast<int>(m_nodes.size());
    m_nodes[index] = {box, children, 0};
    // Both children are added before either is split, which keeps them adjacent.
    m_nodes.push_back({.First = first, .Count = half});
    m_nodes.push_back({.First = first + half, .Count = count - half});
    Split(children, boxes);
    Split(children + 1, boxes);
}

}  // namespace Platform
