#include "platform/navigation/AgentGrid.h"

#include <numeric>

namespace Platform::Navigation {

void AgentGrid::Rebuild(std::span<const std::unique_ptr<Agent>> agents) {
    m_agents.resize(agents.size());
    if (agents.empty()) {
        return;
    }
    Vector2 low(INFINITY), high(-INFINITY);
    m_largestRadius = 0;
    for (const auto& agent : agents) {
        low = glm::min(low, agent->Position);
        high = glm::max(high, agent->Position);
        m_largestRadius = std::max(m_largestRadius, agent->Radius);
    }

    // About one cell an agent, also when they all stand in a line.
    const Vector2 extent = high - low;
    const auto count = static_cast<float>(agents.size());
    m_origin = low;
    m_cellSize =
        std::max({0.5f, std::sqrt(extent.x * extent.y / count), (extent.x + extent.y) / count});
    m_size = {TruncateToInt(extent.x / m_cellSize) + 1, TruncateToInt(extent.y / m_cellSize) + 1};

    const auto startOf = [this](const Agent& agent) -> int& {
        const Vector2Int cell = CellOf(agent.Position);
        return m_starts[cell.y * m_size.x + cell.x];
    };
    m_starts.assign(m_size.x * m_size.y + 1, 0);
    for (const auto& agent : agents) {
        ++startOf(*agent);
    }
    std::partial_sum(m_starts.begin(), m_starts.end(), m_starts.begin());
    for (const auto& agent : agents) {
        m_agents[--startOf(*agent)] = agent.get();
    }
    BuildPiles();
}

void AgentGrid::BuildPiles() {
    m_pileOf.assign(m_starts.size() - 1, -1);
    m_rowHasPile.assign(m_size.y, false);
    size_t piles = 0;
    for (size_t cell = 0; cell + 1 < m_starts.size(); ++cell) {
        const int first = m_starts[cell];
        const int count = m_starts[cell + 1] - first;
        if (count > LargestLooseCell) {
            if (piles == m_piles.size()) {
                m_piles.emplace_back();
            }
            m_piles[piles].Build(std::span(m_agents).subspan(first, count), first);
            m_pileOf[cell] = static_cast<int>(piles++);
            m_rowHasPile[cell / m_size.x] = true;
        }
    }
}

}  // namespace Platform::Navigation
