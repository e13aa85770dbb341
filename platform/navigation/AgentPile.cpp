#include "platform/navigation/AgentPile.h"

#include <algorithm>

namespace Platform::Navigation {

void AgentPile::Build(std::span<const GridMember> agents, int first) {
    m_entries.clear();
    for (const GridMember& agent : agents) {
        m_entries.push_back({agent, first++});
    }
    m_boxes.clear();
    if (!m_entries.empty()) {
        BuildBox(0, 0, m_entries.size());
    }
}

void AgentPile::BuildBox(size_t box, size_t begin, size_t end) {
    if (box >= m_boxes.size()) {
        m_boxes.resize(box + 1);
    }
    Box bounds{m_entries[begin].Member.Position, m_entries[begin].Member.Position,
               m_entries[begin].Order};
    for (size_t i = begin + 1; i < end; ++i) {
        bounds.Low = glm::min(bounds.Low, m_entries[i].Member.Position);
        bounds.High = glm::max(bounds.High, m_entries[i].Member.Position);
        bounds.FirstOrder = std::min(bounds.FirstOrder, m_entries[i].Order);
    }
    m_boxes[box] = bounds;
    if (end - begin <= LeafSize) {
        return;
    }

    // The place breaks ties, so that agents on one spot split by their order and a box of them
    // all is passed over once enough earlier ones are found.
    const Vector2 extent = bounds.High - bounds.Low;
    const int axis = extent.x >= extent.y ? 0 : 1;
    const size_t middle = begin + (end - begin) / 2;
    // The coordinate is picked by hand rather than by index, which an unoptimised build calls.
    const auto along = [axis](const Entry& entry) {
        return axis == 0 ? entry.Member.Position.x : entry.Member.Position.y;
    };
    const auto before = [&along](const Entry& a, const Entry& b) {
        const float first = along(a);
        const float second = along(b);
        return first < second || (first == second && a.Order < b.Order);
    };
    // Agents that share one spot come in their order, and so are often in place already. The
    // halves are the same either way, since no two entries tie.
    const auto from = m_entries.begin() + static_cast<std::ptrdiff_t>(begin);
    const auto to = m_entries.begin() + static_cast<std::ptrdiff_t>(end);
    if (!std::is_sorted(from, to, before)) {
        std::nth_element(from, m_entries.begin() + static_cast<std::ptrdiff_t>(middle), to, before);
    }
    BuildBox(Left(box), begin, middle);
    BuildBox(Left(box) + 1, middle, end);
}

}  // namespace Platform::Navigation
