#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/navigation/Agent.h"

namespace Platform::Navigation {

/// The agents sorted into square cells, which are sized to the crowd at each rebuild.
class AgentGrid {
public:
    void Rebuild(std::span<const std::unique_ptr<Agent>> agents);

    float CellSize() const { return m_cellSize; }
    float LargestRadius() const { return m_largestRadius; }

    /// Calls `visit(agent)` for all in the cells that a square of that reach touches.
    template <typename Visit>
    void ForEachNear(Vector2 centre, float reach, Visit visit) const {
        const Vector2Int low = CellOf(centre - reach);
        const Vector2Int high = CellOf(centre + reach);
        for (int row = low.y; row <= high.y && !m_agents.empty(); ++row) {
            const int end = m_starts[row * m_size.x + high.x + 1];
            for (int i = m_starts[row * m_size.x + low.x]; i < end; ++i) {
                visit(*m_agents[i]);
            }
        }
    }

private:
    Vector2Int CellOf(Vector2 point) const {
        const Vector2 cell = (point - m_origin) / m_cellSize;
        return {Clamp(TruncateToInt(cell.x), 0, m_size.x - 1),
                Clamp(TruncateToInt(cell.y), 0, m_size.y - 1)};
    }

    Vector2 m_origin;
    Vector2Int m_size{1, 1};
    float m_cellSize = 1;
    float m_largestRadius = 0;

    /// Row by row, cell c holds m_agents from m_starts[c] up to m_starts[c + 1].
    std::vector<int> m_starts;
    std::vector<const Agent*> m_agents;
};

}  // namespace Platform::Navigation
