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

    /// As the last rebuild sorted them, cell by cell.
    std::span<const Agent* const> Agents() const { return m_agents; }
    float LargestRadius() const { return m_largestRadius; }

    /// A sum of the agents' squared radii, each rounded to float as `Radius * Radius` is, as they
    /// stood at the rebuild, and how many were summed. Exact to `Error`. Each is found in a few
    /// steps a row of cells, whatever the number of agents.
    struct SquaredRadii {
        double Sum = 0;
        int Count = 0;
        double Error = 0;
        /// False when the rebuild met a radius that the sums cannot be trusted with.
        bool Known = true;
    };
    /// Over the agents of the cells that ForEachNear(centre, reach) walks.
    SquaredRadii SquaredRadiiNear(Vector2 centre, float reach) const;
    /// Over those of them in the cells that lie wholly within `within` of the centre, rows nearest
    /// the centre first, stopping once two agents or more have brought the sum to `enough`.
    SquaredRadii SquaredRadiiWithin(Vector2 centre, float reach, double within,
                                    double enough) const;
    /// Over those of them in the cells that lie wholly within the square inscribed in the circle
    /// of radius `within` round the centre, in a few steps whatever the size of the square.
    SquaredRadii SquaredRadiiInSquare(Vector2 centre, float reach, double within) const;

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

    using Member = GridMember;

    /// Offers `nearest` the agents within that reach of the centre that it might take and that
    /// `accept(member)` lets through, leaving out those of crowded cells, and of rows, that it
    /// cannot take. Only while the agents stand where they stood at the rebuild. Rows nearest the
    /// centre come first, so that the rest are mostly passed over once enough are found; since
    /// ranks are strict, which agents are kept does not depend on the order in which they come.
    template <typename Accept>
    void OfferNear(Vector2 centre, float reach, NearestAgents& nearest, Accept accept) const {
        if (m_members.empty()) {
            return;
        }
        const float reachSquared = reach * reach;
        const auto offerLoose = [&](int begin, int end) {
            // Copied, so that they stay at hand across what `nearest` writes.
            const Vector2 from = centre;
            const float within = reachSquared;
            const Member* const members = m_members.data();
            for (int i = begin; i < end; ++i) {
                const Member& member = members[i];
                const float squared = LengthSquared(member.Position - from);
                if (squared <= within && nearest.MightTake(squared, i) && accept(member)) {
                    nearest.Take(squared, i, member.Body);
                }
            }
        };
        const auto offerPiled = [&](const Member& member, int order) {
            const float squared = LengthSquared(member.Position - centre);
            if (squared <= reachSquared && nearest.MightTake(squared, order) && accept(member)) {
                nearest.Take(squared, order, member.Body);
            }
        };
        const Vector2Int low = CellOf(centre - reach);
        const Vector2Int high = CellOf(centre + reach);
        const auto offerRow = [&](int row) {
            const int first = row * m_size.x + low.x;
            const int last = row * m_size.x + high.x;
            const float outside = Outside(centre.y, m_rowLow[row], m_rowHigh[row]);
            if (m_starts[first] == m_starts[last + 1] ||
                !nearest.MightTake(outside * outside, m_starts[first])) {
                return;
            }
            if (!m_rowHasPile[row]) {
                offerLoose(m_starts[first], m_starts[last + 1]);
                return;
            }
            for (int cell = first; cell <= last; ++cell) {
                if (const int pile = m_pileOf[cell]; pile >= 0) {
                    m_piles[pile].Search(centre, nearest, offerPiled);
                } else {
                    offerLoose(m_starts[cell], m_starts[cell + 1]);
                }
            }
        };
        const int middle = Clamp(CellOf(centre).y, low.y, high.y);
        offerRow(middle);
        for (int step = 1; middle - step >= low.y || middle + step <= high.y; ++step) {
            if (middle - step >= low.y) {
                offerRow(middle - step);
            }
            if (middle + step <= high.y) {
                offerRow(middle + step);
            }
        }
    }

    /// How far the value lies outside the span from low to high, never more than its distance,
    /// as floats work it out, from any point of the span: subtraction rounds monotonically.
    static float Outside(float value, float low, float high) {
        return value < low ? low - value : value > high ? value - high : 0.0f;
    }

private:
    /// A cell with more agents than this is searched through a tree of its own.
    static constexpr int LargestLooseCell = 32;

    void CopyMembers();
    void BuildPiles();
    void SumSquaredRadii();
    void SumSquaredRadiiOfBlocks();
    /// With the error of a sum of that many rows.
    SquaredRadii NoSquaredRadii(int rows) const;
    /// Adds the cells `from` to `to` of a row.
    void AddSquaredRadii(int row, int from, int to, SquaredRadii& sums) const;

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
    std::vector<Member> m_members;
    /// By row, the least and the greatest y of its agents at the rebuild.
    std::vector<float> m_rowLow;
    std::vector<float> m_rowHigh;

    /// By cell, the index of its pile, or -1 for a cell that is searched agent by agent. Piles are
    /// kept from one rebuild to the next, so that their memory is reused.
    std::vector<int> m_pileOf;
    std::vector<AgentPile> m_piles;
    /// So that most rows are searched in one sweep.
    std::vector<bool> m_rowHasPile;

    /// Row by row, the sum of the squared radii of the agents of the cells before c.
    std::vector<double> m_squaredRadiiBefore;
    /// The sum of the squared radii, and the number, of the agents of a block of cells. Side by
    /// side, so that a block's four corners cost four reads from memory rather than eight.
    struct BlockSums {
        double SquaredRadii = 0;
        int Count = 0;
    };
    /// At (row, column), with a row and a column more than the grid: the sums of the agents of the
    /// cells in rows before that row and columns before that column.
    std::vector<BlockSums> m_above;
    /// How far an agent may stand outside its cell, for the rounding of the cell it was given.
    double m_cellSlack = 0;
    bool m_sumsKnown = true;
};

}  // namespace Platform::Navigation
