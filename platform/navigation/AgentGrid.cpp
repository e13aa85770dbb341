/*
 * Sorts agents into the cells of a uniform grid and answers how much squared radius, and how many
 * agents, lie in the cells around a point. Rebuild does all the sorting and summing, and the
 * queries only read its tables, so they tell of the agents as they were at the last rebuild. Cells
 * are numbered row by row, which makes any run of cells in a row a single range of agents and its
 * sum a difference of two running sums. Each query gives its sum together with a bound on its
 * rounding error and a flag that says whether the sums hold at all.
 */
#include "platform/navigation/AgentGrid.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Platform::Navigation {

void AgentGrid::Rebuild(std::span<const std::unique_ptr<Agent>> agents) {
    m_agents.resize(agents.size());
    m_members.resize(agents.size());
    // With no agents the other tables keep their old contents, so the queries test for an empty
    // grid before they read them.
    if (agents.empty()) {
        m_sumsKnown = true;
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
    // The three terms set a least size, share out the area and share out the length. 100 agents
    // over 20 by 20 get cells of 2, and 100 along a line of 100 get cells of 1. The last two terms
    // together keep the grid to about two cells an agent, however the agents lie.
    m_cellSize =
        std::max({0.5f, std::sqrt(extent.x * extent.y / count), (extent.x + extent.y) / count});
    // One more than the whole cells, so that an agent on the far edge still has a cell.
    m_size = {TruncateToInt(extent.x / m_cellSize) + 1, TruncateToInt(extent.y / m_cellSize) + 1};

    const auto startOf = [this](const Agent& agent) -> int& {
        const Vector2Int cell = CellOf(agent.Position);
        return m_starts[cell.y * m_size.x + cell.x];
    };
    // One entry more than there are cells, so that the end of the last cell can be read as the
    // start of a next one.
    m_starts.assign(m_size.x * m_size.y + 1, 0);
    for (const auto& agent : agents) {
        ++startOf(*agent);
    }
    // Turns the counts into the end of each cell; placing the agents then counts each end down to
    // its cell's start. Counts of 2, 0, 1 and the spare 0 become 2, 2, 3, 3, and after the placing
    // 0, 2, 2, 3.
    std::partial_sum(m_starts.begin(), m_starts.end(), m_starts.begin());
    for (const auto& agent : agents) {
        m_agents[--startOf(*agent)] = agent.get();
    }
    // The members must be copied before the piles, which are built from them.
    CopyMembers();
    BuildPiles();
    SumSquaredRadii();
}

void AgentGrid::CopyMembers() {
    // A row without agents keeps a low above its high, so it reads as an empty range.
    m_rowLow.assign(m_size.y, INFINITY);
    m_rowHigh.assign(m_size.y, -INFINITY);
    for (int row = 0; row < m_size.y; ++row) {
        // A row's cells follow one another, so its agents run from its first cell's start to that
        // of the next row.
        for (int i = m_starts[row * m_size.x]; i < m_starts[(row + 1) * m_size.x]; ++i) {
            const Agent& agent = *m_agents[i];
            m_members[i] = {agent.Position, agent.Layer, agent.Elevation,
                            agent.Elevation + agent.Height, &agent};
            m_rowLow[row] = std::min(m_rowLow[row], agent.Position.y);
            m_rowHigh[row] = std::max(m_rowHigh[row], agent.Position.y);
        }
    }
}

void AgentGrid::SumSquaredRadii() {
    const Vector2 extent = Vector2(m_size) * m_cellSize;
    // Far more than what rounding a position to its cell can be off by.
    m_cellSlack = (std::abs(m_origin.x) + std::abs(m_origin.y) + extent.x + extent.y) * 0x1p-18;
    // One agent that fails the test in the loop makes the sums unknown for the whole grid until
    // the next rebuild.
    m_sumsKnown = std::isfinite(m_cellSlack) && m_agents.size() < (size_t{1} << 20);
    m_squaredRadiiBefore.resize(m_starts.size());
    // Entry n holds the squares of all the cells before n, so cells a to b, both included, sum to
    // entry b + 1 less entry a.
    m_squaredRadiiBefore[0] = 0;
    for (size_t cell = 0; cell + 1 < m_starts.size(); ++cell) {
        double sum = m_squaredRadiiBefore[cell];
        for (int i = m_starts[cell]; i < m_starts[cell + 1]; ++i) {
            const float radius = m_agents[i]->Radius;
            const float squared = radius * radius;
            // A share of an agent of no radius, or of one past floats, is no longer its square.
            m_sumsKnown = m_sumsKnown && radius > 0 && std::isfinite(squared);
            sum += squared;
        }
        m_squaredRadiiBefore[cell + 1] = sum;
    }
    SumSquaredRadiiOfBlocks();
}

// Each sum is of its row's running sum of the squares and of the sum of the rows before, so that
// it is rounded no more than once an agent and once a row.
void AgentGrid::SumSquaredRadiiOfBlocks() {
    // A row and a column of zeros come before the real ones, so that a block at the grid's edge
    // needs no special case. The entry at row r + 1 and column c + 1 covers rows 0 to r and
    // columns 0 to c.
    const size_t width = m_size.x + 1;
    m_above.assign(width * (m_size.y + 1), {});
    for (int row = 0; row < m_size.y; ++row) {
        double squares = 0;
        for (int column = 0; column < m_size.x; ++column) {
            const int cell = row * m_size.x + column;
            for (int i = m_starts[cell]; i < m_starts[cell + 1]; ++i) {
                const float radius = m_agents[i]->Radius;
                squares += radius * radius;
            }
            const size_t at = (row + 1) * width + column + 1;
            m_above[at] = {
                m_above[at - width].SquaredRadii + squares,
                m_above[at - width].Count + m_starts[cell + 1] - m_starts[row * m_size.x]};
        }
    }
}

// Takes whole cells, so agents somewhat beyond the reach may be counted too. SquaredRadiiWithin
// and SquaredRadiiInSquare err the other way.
AgentGrid::SquaredRadii AgentGrid::SquaredRadiiNear(Vector2 centre, float reach) const {
    const Vector2Int low = CellOf(centre - reach);
    const Vector2Int high = CellOf(centre + reach);
    SquaredRadii sums = NoSquaredRadii(high.y - low.y + 1);
    if (m_agents.empty() || !sums.Known) {
        return sums;
    }
    for (int row = low.y; row <= high.y; ++row) {
        AddSquaredRadii(row, low.x, high.x, sums);
    }
    return sums;
}

// Sums only cells that lie wholly inside the circle of radius `within`, so agents in cells that
// its edge cuts are left out. It stops early once it has two agents and a sum of `enough`, so the
// result may cover only part of the circle.
AgentGrid::SquaredRadii AgentGrid::SquaredRadiiWithin(Vector2 centre, float reach, double within,
                                                      double enough) const {
    const Vector2Int low = CellOf(centre - reach);
    const Vector2Int high = CellOf(centre + reach);
    SquaredRadii sums = NoSquaredRadii(high.y - low.y + 1);
    // Written as a negation so that a NaN is turned away as well.
    if (m_agents.empty() || !sums.Known || !(within > 0)) {
        return sums;
    }
    const double size = m_cellSize;
    const double x = centre.x - m_origin.x;
    const double y = centre.y - m_origin.y;
    // A column index as a double may lie far outside what an int holds.
    const auto column = [&](double at) {
        return static_cast<int>(std::clamp(at, -1.0, static_cast<double>(m_size.x)));
    };
    const auto addRow = [&](int row) {
        const double below = std::abs(row * size - m_cellSlack - y);
        const double above = std::abs((row + 1) * size + m_cellSlack - y);
        // The row's farther edge decides, with the slack added: where the circle holds that edge,
        // it holds the row's full height.
        const double farthest = std::max(below, above);
        if (!(farthest < within)) {
            return;
        }
        // Half the circle's width at that edge: for a radius of 5 and an edge 3 away it is 4. The
        // last factor shrinks it a little, so that rounding cannot take in a cell that sticks out.
        const double half = std::sqrt(within * within - farthest * farthest) * (1 - 0x1p-30);
        // Rounds inwards to whole cells. With cells of 1, x at 10 and a half of 4, the slack turns
        // the span from 6 to 14 into columns 7 to 12.
        const int from = std::max(low.x, column(std::ceil((x - half + m_cellSlack) / size)));
        const int to = std::min(high.x, column(std::floor((x + half - m_cellSlack) / size) - 1));
        if (from <= to) {
            AddSquaredRadii(row, from, to, sums);
        }
    };
    // The widest rows first, so that a crowded circle is told in few.
    const int middle = std::clamp(CellOf(centre).y, low.y, high.y);
    addRow(middle);
    // Each step adds the row below and the row above, until the sum suffices or both sides run
    // out.
    for (int step = 1; sums.Count < 2 || sums.Sum < enough; ++step) {
        const bool down = middle - step >= low.y;
        const bool up = middle + step <= high.y;
        if (!down && !up) {
            break;
        }
        if (down) {
            addRow(middle - step);
        }
        if (up) {
            addRow(middle + step);
        }
    }
    return sums;
}

// Like SquaredRadiiWithin, but for the square inscribed in the circle: it misses more of the
// circle, and in return reads four entries of the table however many rows there are.
AgentGrid::SquaredRadii AgentGrid::SquaredRadiiInSquare(Vector2 centre, float reach,
                                                        double within) const {
    const Vector2Int low = CellOf(centre - reach);
    const Vector2Int high = CellOf(centre + reach);
    // Four sums of the table, each rounded no more than once an agent and once a row.
    SquaredRadii sums = NoSquaredRadii(6);
    if (m_agents.empty() || !sums.Known || !(within > 0)) {
        return sums;
    }
    const double size = m_cellSize;
    // Half the square's side, the radius over the root of 2: about 7.07 for a radius of 10.
    const double half = within * 0x1.6a09e667f3bcdp-1 * (1 - 0x1p-30);
    // Indices as doubles may lie far outside what an int holds.
    const auto index = [](double at, int count) {
        return static_cast<int>(std::clamp(at, -1.0, static_cast<double>(count)));
    };
    const auto span = [&](double at, double origin, int count, int least, int most) {
        const double from = std::ceil((at - origin - half + m_cellSlack) / size);
        const double to = std::floor((at - origin + half - m_cellSlack) / size) - 1;
        return std::pair(std::max(least, index(from, count)), std::min(most, index(to, count)));
    };
    const auto [left, right] = span(centre.x, m_origin.x, m_size.x, low.x, high.x);
    const auto [bottom, top] = span(centre.y, m_origin.y, m_size.y, low.y, high.y);
    // No whole cell fits inside the square, which is common when `within` is small beside a cell.
    if (left > right || bottom > top) {
        return sums;
    }
    const size_t width = m_size.x + 1;
    const BlockSums& topRight = m_above[(top + 1) * width + right + 1];
    const BlockSums& bottomRight = m_above[bottom * width + right + 1];
    const BlockSums& topLeft = m_above[(top + 1) * width + left];
    const BlockSums& bottomLeft = m_above[bottom * width + left];
    // The block below and the block to the left both hold the lower left corner, so it is added
    // back once. With one agent in each cell of a 3 by 3 grid, rows and columns 1 to 2 count 9 - 3
    // - 3 + 1 = 4.
    sums.Sum = topRight.SquaredRadii - bottomRight.SquaredRadii - topLeft.SquaredRadii +
               bottomLeft.SquaredRadii;
    sums.Count = topRight.Count - bottomRight.Count - topLeft.Count + bottomLeft.Count;
    return sums;
}

// The starting point of each query: nothing summed yet, but the error bound already set for the
// number of rows it may add. The bound uses the grid's whole total, the largest of the running
// sums.
AgentGrid::SquaredRadii AgentGrid::NoSquaredRadii(int rows) const {
    // Each row's sum is the difference of two running sums of all the squares, each off by up to
    // one rounding an agent.
    const double error = m_squaredRadiiBefore.empty()
                             ? 0
                             : m_squaredRadiiBefore.back() *
                                   static_cast<double>(m_agents.size() + 2) *
                                   static_cast<double>(rows + 2) * 0x1p-51;
    return {.Error = error, .Known = m_sumsKnown};
}

// Both ends are included, and must lie in the same row. The count is exact, unlike the sum.
void AgentGrid::AddSquaredRadii(int row, int from, int to, SquaredRadii& sums) const {
    const int first = row * m_size.x + from;
    const int last = row * m_size.x + to;
    sums.Sum += m_squaredRadiiBefore[last + 1] - m_squaredRadiiBefore[first];
    sums.Count += m_starts[last + 1] - m_starts[first];
}

// Gives each cell with more than LargestLooseCell agents a pile of its own; the others keep -1.
void AgentGrid::BuildPiles() {
    m_pileOf.assign(m_starts.size() - 1, -1);
    m_rowHasPile.assign(m_size.y, false);
    size_t piles = 0;
    for (size_t cell = 0; cell + 1 < m_starts.size(); ++cell) {
        const int first = m_starts[cell];
        const int count = m_starts[cell + 1] - first;
        if (count > LargestLooseCell) {
            // The list of piles grows but is never cut, so a later rebuild reuses its entries;
            // those past the last one built have no cell that refers to them.
            if (piles == m_piles.size()) {
                m_piles.emplace_back();
            }
            m_piles[piles].Build(std::span(m_members).subspan(first, count), first);
            m_pileOf[cell] = static_cast<int>(piles++);
            m_rowHasPile[cell / m_size.x] = true;
        }
    }
}

}  // namespace Platform::Navigation
