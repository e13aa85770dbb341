#pragma once

#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "platform/navigation/Agent.h"
#include "platform/navigation/AgentPile.h"
#include "platform/navigation/NearestAgents.h"

namespace Platform::Navigation {

/// The agents sorted into square cells, which are sized to the crowd at each rebuild.
class AgentGrid {
public:
    void Rebuild(std::span<const std::unique_ptr<Agent>> agents);

    float CellSize() const { return m_cellSize; }
    float LargestRadius() const { return m_largestRadius; }

    /// Calls `visit(agent)` for all in the cells that a square of that reach touches, row by row
    /// and cell by cell, each cell in a fixed order. A `visit` that returns a bool ends the walk
    /// with false; the result says whether the walk went to its end.
    template <typename Visit>
    bool ForEachNear(Vector2 centre, float reach, Visit visit) const {
        const Vector2Int low = CellOf(centre - reach);
        const Vector2Int high = CellOf(centre + reach);
        for (int row = low.y; row <= high.y && !m_agents.empty(); ++row) {
            const int end = m_starts[row * m_size.x + high.x + 1];
            for (int i = m_starts[row * m_size.x + low.x]; i < end; ++i) {
                if constexpr (std::is_same_v<decltype(visit(*m_agents[i])), bool>) {
                    if (!visit(*m_agents[i])) {
                        return false;
                    }
                } else {
                    visit(*m_agents[i]);
                }
            }
        }
        return true;
    }

    /// Offers `nearest` the agents within that reach of the centre that it might take and that
    /// `accept(agent)` lets through, leaving out those of crowded cells that it cannot take. Only
    /// while the agents stand where they stood at the rebuild.
    template <typename Accept>
    void OfferNear(Vector2 centre, float reach, NearestAgents& nearest, Accept accept) const {
        const float reachSquared = reach * reach;
        const auto offerLoose = [&](int begin, int end) {
            for (int i = begin; i < end; ++i) {
                const float squared = LengthSquared(m_agents[i]->Position - centre);
                if (squared <= reachSquared && accept(*m_agents[i])) {
                    nearest.Take(squared, i, m_agents[i]);
                }
            }
        };
        const auto offerPiled = [&](Vector2 position, const Agent& other, int order) {
            const float squared = LengthSquared(position - centre);
            if (squared <= reachSquared && nearest.MightTake(squared, order) && accept(other)) {
                nearest.Take(squared, order, &other);
            }
        };
        const Vector2Int low = CellOf(centre - reach);
        const Vector2Int high = CellOf(centre + reach);
        for (int row = low.y; row <= high.y && !m_agents.empty(); ++row) {
            const int first = row * m_size.x + low.x;
            const int last = row * m_size.x + high.x;
            if (!m_rowHasPile[row]) {
                offerLoose(m_starts[first], m_starts[last + 1]);
                continue;
            }
            for (int cell = first; cell <= last; ++cell) {
                if (const int pile = m_pileOf[cell]; pile >= 0) {
                    m_piles[pile].Search(centre, nearest, offerPiled);
                } else {
                    offerLoose(m_starts[cell], m_starts[cell + 1]);
                }
            }
        }
    }

private:
    /// A cell with more agents than this is searched through a tree of its own.
    static constexpr int LargestLooseCell = 32;

    void BuildPiles();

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

    /// By cell, the index of its pile, or -1 for a cell that is searched agent by agent. Piles are
    /// kept from one rebuild to the next, so that their memory is reused.
    std::vector<int> m_pileOf;
    std::vector<AgentPile> m_piles;
    /// So that most rows are searched in one sweep.
    std::vector<bool> m_rowHasPile;
};

}  // namespace Platform::Navigation
