#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/geometry/Random.h"
#include "platform/navigation/AgentGrid.h"
#include "platform/navigation/Crowd.h"

namespace Platform::Navigation {
namespace {

struct Near {
    float DistanceSquared;
    const Agent* Other;
    bool operator==(const Near&) const = default;
};

/// What a search of every agent gives: the nearest within reach, ties going to the earlier in the
/// grid's order, which a walk of all cells follows.
std::vector<Near> NearestByWalkingAll(const AgentGrid& grid, Vector2 centre, float reach,
                                      size_t count, const Agent* refused) {
    std::vector<Near> all;
    grid.ForEachNear(centre, 1e6f, [&](const Agent& other) {
        const float squared = LengthSquared(other.Position - centre);
        if (squared <= reach * reach && &other != refused && other.Layer != 0) {
            all.push_back({squared, &other});
        }
    });
    std::ranges::stable_sort(all, {}, &Near::DistanceSquared);
    all.resize(std::min(all.size(), count));
    return all;
}

std::vector<Near> NearestFromTheGrid(const AgentGrid& grid, Vector2 centre, float reach,
                                     size_t count, const Agent* refused) {
    NearestAgents nearest;
    nearest.Reset(count, reach * reach);
    grid.OfferNear(centre, reach, nearest, [&](const AgentGrid::Member& other) {
        return other.Body != refused && other.Layer != 0;
    });
    std::vector<Near> found;
    for (const auto& each : nearest.Sorted()) {
        found.push_back({each.DistanceSquared(), each.Other});
    }
    return found;
}

// Whether one more might be taken is answered by one comparison of ranks. It must answer as the
// plain rule does: within the greatest distance while some are missing, then ahead of the farthest
// kept by distance and place; at the greatest distance itself, the floats either side of it,
// nought, infinity and no number, and with none wanted.
TEST(NeighbourSearch, MightTakeAnswersAsThePlainRule) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const float farthests[] = {0, -0.0f, 2.25f, 1e-40f, 3e38f, inf, nan, -1};
    const int orders[] = {0, 1, 5, 6, 0x7fffffff};
    Agent agents[4];
    for (const size_t count : {0, 1, 3}) {
        for (const float farthest : farthests) {
            NearestAgents nearest;
            nearest.Reset(count, farthest);
            std::vector<std::pair<float, int>> kept;
            const float offers[] = {1.0f, 0.5f, 2.25f, 0.5f, 0.0f};
            for (size_t taken = 0; taken <= std::size(offers); ++taken) {
                std::vector<float> distances = {0,     1e-45f, 1e-40f, 0.5f,  1,
                                                2.25f, inf,    nan,    3e38f, farthest};
                distances.push_back(std::nextafter(farthest, inf));
                distances.push_back(std::nextafter(farthest, 0.0f));
                for (const float distance : distances) {
                    if (std::signbit(distance)) {
                        continue;
                    }
                    for (const int order : orders) {
                        bool plain = false;
                        if (count != 0 && kept.size() < count) {
                            plain = distance <= farthest;
                        } else if (count != 0) {
                            const auto [lastDistance, lastOrder] = kept.back();
                            plain = std::bit_cast<uint32_t>(distance) <
                                        std::bit_cast<uint32_t>(lastDistance) ||
                                    (distance == lastDistance && order < lastOrder);
                        }
                        EXPECT_EQ(nearest.MightTake(distance, order), plain)
                            << count << " wanted within " << farthest << ", " << kept.size()
                            << " kept: " << distance << " at " << order;
                    }
                }
                if (taken == std::size(offers)) {
                    break;
                }
                // As a search offers them: only those within reach that might be taken.
                const float offer = offers[taken];
                const int order = static_cast<int>(taken) + 1;
                if (offer <= farthest && nearest.MightTake(offer, order)) {
                    nearest.Take(offer, order, &agents[taken % 4]);
                    kept.push_back({offer, order});
                    std::ranges::sort(kept);
                    kept.resize(std::min(kept.size(), count));
                }
            }
        }
    }
}

// Crowded cells are searched through trees that leave most of their agents out. What they keep,
// and in what order, must be what a look at every agent gives, also among many at one distance.
TEST(NeighbourSearch, FindsWhatAWalkOfEveryAgentFindsAlsoInPilesAndTies) {
    const struct {
        const char* Name;
        int OnOnePoint;
        float Huddle;
        int Ring;
        int Scattered;
    } crowds[] = {{"scattered", 0, 0, 0, 400},
                  {"one point", 300, 0, 0, 40},
                  {"huddle", 0, 0.05f, 0, 0},
                  {"point in a ring", 120, 0, 24, 0},
                  {"all at once", 200, 0.3f, 16, 200}};
    for (const auto& crowd : crowds) {
        Random random;
        std::vector<std::unique_ptr<Agent>> agents;
        const auto add = [&](Vector2 position) {
            Agent& agent = *agents.emplace_back(std::make_unique<Agent>());
            agent.Position = position;
            // A few are never neighbours, so that a search must look past them.
            agent.Layer = agents.size() % 5 == 0 ? 0 : 1;
        };
        const Vector2 point(2, 3);
        for (int i = 0; i < crowd.OnOnePoint; ++i) {
            add(point);
        }
        for (int i = 0; i < (crowd.Huddle > 0 ? 500 : 0); ++i) {
            add(point + random.InsideUnitCircle() * crowd.Huddle);
        }
        // The four points at each quarter turn lie at exactly one distance from the centre.
        for (int i = 0; i < crowd.Ring; ++i) {
            const float along = 0.25f * static_cast<float>(i / 4 + 1);
            const Vector2 offsets[] = {
                {along, 0.5f}, {-along, 0.5f}, {along, -0.5f}, {-along, -0.5f}};
            add(point + offsets[i % 4]);
        }
        for (int i = 0; i < crowd.Scattered; ++i) {
            add({random.Range(-4.0f, 8.0f), random.Range(-3.0f, 9.0f)});
        }
        AgentGrid grid;
        grid.Rebuild(agents);

        std::vector<Vector2> centres = {point, point + Vector2(0.01f, 0), point + Vector2(0, 0.4f)};
        for (size_t i = 0; i < agents.size(); i += 7) {
            centres.push_back(agents[i]->Position);
        }
        for (size_t c = 0; c < centres.size(); ++c) {
            const Agent* self = c < 3 ? nullptr : agents[(c - 3) * 7].get();
            for (const size_t count : {0, 1, 10, 40}) {
                for (const float reach : {0.05f, 0.7f, 5.0f}) {
                    ASSERT_EQ(NearestFromTheGrid(grid, centres[c], reach, count, self),
                              NearestByWalkingAll(grid, centres[c], reach, count, self))
                        << crowd.Name << ", centre " << c << ", " << count << " within " << reach;
                }
            }
        }
    }
}

TEST(NeighbourSearch, ACircleSearchStopsWhenToldAndGoesInTheOrderOfTheFullOne) {
    Crowd crowd;
    for (int i = 0; i < 50; ++i) {
        Agent& agent = crowd.Add();
        agent.Position = {0.01f * static_cast<float>(i % 3), 0};
    }
    crowd.Step(0.1);
    std::vector<const Agent*> all;
    crowd.FindInCircle({0, 0}, 1, all);
    ASSERT_EQ(all.size(), 50u);

    std::vector<const Agent*> visited;
    EXPECT_FALSE(crowd.VisitInCircle({0, 0}, 1, [&](const Agent& agent) {
        visited.push_back(&agent);
        return visited.size() < 7;
    }));
    EXPECT_EQ(visited, std::vector(all.begin(), all.begin() + 7));
    EXPECT_TRUE(crowd.VisitInCircle({0, 0}, 1, [](const Agent&) { return true; }));
}

// Agents that ask the same question one after another share one search, and those that stand
// alike among the same neighbours share one advice. Two groups far apart,
// added one group after the other or taking turns, are advised alike only if each agent still
// gets what it would have got asking alone: taking turns, no two questions in a row are the same.
TEST(NeighbourSearch, AgentsThatAskAlikeAreAdvisedAsIfEachAskedAlone) {
    const auto Bits = [](Vector2 v) {
        return std::pair(std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y));
    };
    const struct {
        const char* Name;
        int MaxNeighbours;
        float Huddle;
    } cases[] = {{"none wanted", 0, 0.0f},      {"one wanted", 1, 0.0f},
                 {"two wanted", 2, 0.2f},       {"ten wanted", 10, 0.0f},
                 {"ten in a huddle", 10, 0.5f}, {"ten spread out", 10, 20.0f}};
    for (const auto& each : cases) {
        constexpr int Count = 120;
        const Vector2 spots[] = {{0, 0}, {60, 0}};
        Random random;
        std::vector<Vector2> places;
        for (int i = 0; i < 2 * Count; ++i) {
            // Three in ten on the very spot, one scattered about it, the rest in a huddle.
            const float spread = i % 10 < 3 ? 0.0f : i % 10 == 9 ? 3.0f : each.Huddle;
            places.push_back(spots[i / Count] + random.InsideUnitCircle() * spread);
        }
        Crowd grouped, turns;
        std::vector<Agent*> inGroups(2 * Count), inTurns(2 * Count);
        const auto add = [&](Crowd& crowd, int i) {
            Agent& agent = crowd.Add();
            agent.Position = places[i];
            // Some are nobody's neighbours, some avoid others but not their own kind, some stand
            // higher up, some want fewer neighbours, and some are broader and look further.
            agent.Layer = i % 7 == 0 ? 0 : i % 3 == 0 ? 2 : 1;
            agent.CollidesWith = i % 11 == 0 ? 1 : 3;
            agent.Elevation = i % 13 == 0 ? 5.0f : 0.0f;
            agent.MaxNeighbours = i % 17 == 0 ? 1 : each.MaxNeighbours;
            agent.Radius = i % 5 == 0 ? 0.8f : 0.5f;
            // Advice shared among alike agents must tell these apart too.
            agent.Priority = i % 4 == 1 ? 0.9f : 0.5f;
            agent.FlowFollowingStrength = i % 6 == 4 ? 0.5f : 0.0f;
            agent.AgentTimeHorizon = i % 8 == 5 ? 1.0f : 2.0f;
            return &agent;
        };
        for (int i = 0; i < 2 * Count; ++i) {
            inGroups[i] = add(grouped, i);
        }
        for (int i = 0; i < Count; ++i) {
            inTurns[i] = add(turns, i);
            inTurns[Count + i] = add(turns, Count + i);
        }
        for (int step = 1; step <= 20; ++step) {
            for (const auto* agents : {&inGroups, &inTurns}) {
                for (int i = 0; i < 2 * Count; ++i) {
                    // The slower look less far. Some stand, and so ask for no advice, between
                    // two that do and for which they are neighbours, one before, one after.
                    if (i % 10 != 1) {
                        (*agents)[i]->SetTarget(spots[i / Count] + Vector2(6, 1), 2,
                                                i % 5 == 2 ? 1.0f : 2.5f);
                    }
                }
            }
            grouped.Step(step / 60.0);
            turns.Step(step / 60.0);
            for (int i = 0; i < 2 * Count; ++i) {
                const Vector2 target = inGroups[i]->ComputedTarget();
                const float speed = inGroups[i]->ComputedSpeed();
                ASSERT_EQ(Bits(target), Bits(inTurns[i]->ComputedTarget()))
                    << each.Name << ", step " << step << ", agent " << i;
                ASSERT_EQ(std::bit_cast<uint32_t>(speed),
                          std::bit_cast<uint32_t>(inTurns[i]->ComputedSpeed()))
                    << each.Name << ", step " << step << ", agent " << i;
                for (Agent* agent : {inGroups[i], inTurns[i]}) {
                    agent->Position += ClampLength(target - agent->Position, speed / 60);
                    // Put back on the spot, from wherever each had got to, so that they stand
                    // alike but have moved unalike.
                    if (step == 10 && i % 10 < 3) {
                        agent->Position = places[i];
                    }
                }
            }
        }
    }
}

// The asker itself may be the nearest of all to its spot, and yet it wants that many others.
TEST(NeighbourSearch, OneOfManyOnASpotFindsAsManyOthersAsItWants) {
    Crowd crowd;
    std::vector<Agent*> agents;
    for (int i = 0; i < 3; ++i) {
        Agent& agent = crowd.Add();
        agent.Layer = agent.CollidesWith = 1;
        agent.MaxNeighbours = 1;
        agents.push_back(&agent);
    }
    for (Agent* agent : agents) {
        agent->SetTarget({5, 0}, 2, 2.5f);
    }
    crowd.Step(0.1);
    for (size_t i = 0; i < agents.size(); ++i) {
        EXPECT_TRUE(agents[i]->ComputedTarget() != Vector2(5, 0) || agents[i]->ComputedSpeed() != 2)
            << "agent " << i;
    }
}

/// The sums of the squared radii of the agents of the cells wholly within the square inscribed in
/// the circle of radius `within`, worked out as the grid works them out, from a table of sums and
/// one of counts, but from the agents alone.
std::pair<double, int> SquaredRadiiInSquareByHand(const std::vector<std::unique_ptr<Agent>>& agents,
                                                  const AgentGrid& grid, Vector2 centre,
                                                  float reach, double within) {
    Vector2 origin(INFINITY), high(-INFINITY);
    for (const auto& agent : agents) {
        origin = glm::min(origin, agent->Position);
        high = glm::max(high, agent->Position);
    }
    const float cellSize = grid.CellSize();
    const Vector2 extent = high - origin;
    const Vector2Int size = {TruncateToInt(extent.x / cellSize) + 1,
                             TruncateToInt(extent.y / cellSize) + 1};
    const auto cellOf = [&](Vector2 point) {
        const Vector2 cell = (point - origin) / cellSize;
        return Vector2Int{Clamp(TruncateToInt(cell.x), 0, size.x - 1),
                          Clamp(TruncateToInt(cell.y), 0, size.y - 1)};
    };
    // The grid's agents come cell by cell, and within a cell in the order they are summed.
    std::vector<std::vector<const Agent*>> cells(size.x * size.y);
    for (const Agent* agent : grid.Agents()) {
        const Vector2Int cell = cellOf(agent->Position);
        cells[cell.y * size.x + cell.x].push_back(agent);
    }
    const size_t width = size.x + 1;
    std::vector<double> sums(width * (size.y + 1), 0);
    std::vector<int> counts(width * (size.y + 1), 0);
    for (int row = 0; row < size.y; ++row) {
        double squares = 0;
        int count = 0;
        for (int column = 0; column < size.x; ++column) {
            for (const Agent* agent : cells[row * size.x + column]) {
                squares += agent->Radius * agent->Radius;
                ++count;
            }
            const size_t at = (row + 1) * width + column + 1;
            sums[at] = sums[at - width] + squares;
            counts[at] = counts[at - width] + count;
        }
    }
    const Vector2 gridExtent = Vector2(size) * cellSize;
    const double slack =
        (std::abs(origin.x) + std::abs(origin.y) + gridExtent.x + gridExtent.y) * 0x1p-18;
    const Vector2Int low = cellOf(centre - reach);
    const Vector2Int top = cellOf(centre + reach);
    const double half = within * 0x1.6a09e667f3bcdp-1 * (1 - 0x1p-30);
    const auto span = [&](double at, double from, int count, int least, int most) {
        const auto index = [&](double i) {
            return static_cast<int>(std::clamp(i, -1.0, static_cast<double>(count)));
        };
        return std::pair(
            std::max(least, index(std::ceil((at - from - half + slack) / cellSize))),
            std::min(most, index(std::floor((at - from + half - slack) / cellSize) - 1)));
    };
    const auto [x0, x1] = span(centre.x, origin.x, size.x, low.x, top.x);
    const auto [y0, y1] = span(centre.y, origin.y, size.y, low.y, top.y);
    if (x0 > x1 || y0 > y1) {
        return {0, 0};
    }
    const auto block = [&](const auto& table) {
        return table[(y1 + 1) * width + x1 + 1] - table[y0 * width + x1 + 1] -
               table[(y1 + 1) * width + x0] + table[y0 * width + x0];
    };
    return {block(sums), block(counts)};
}

// The sums over a square come from a table of running sums of whole blocks of cells. They must be
// what summing the same blocks from the agents gives, to the last bit, for squares of every size
// wherever they lie: within the crowd, across its edges, past it, and over cells of many agents.
TEST(NeighbourSearch, SumsOverASquareAreThoseOfItsCellsToTheLastBit) {
    const struct {
        const char* Name;
        int Scattered;
        int Huddled;
        float Spread;
    } crowds[] = {{"few", 5, 0, 3},
                  {"scattered", 600, 0, 20},
                  {"huddle", 50, 400, 0.4f},
                  {"wide", 300, 100, 200}};
    for (const auto& crowd : crowds) {
        Random random;
        std::vector<std::unique_ptr<Agent>> agents;
        const auto add = [&](Vector2 position) {
            Agent& agent = *agents.emplace_back(std::make_unique<Agent>());
            agent.Position = position;
            // Radii of many magnitudes, so that the order of the sums shows in their rounding.
            agent.Radius = random.Range(0.01f, 1.0f) * (agents.size() % 7 == 0 ? 100.0f : 1.0f);
        };
        for (int i = 0; i < crowd.Scattered; ++i) {
            add({random.Range(-crowd.Spread, crowd.Spread),
                 random.Range(-crowd.Spread, 2 * crowd.Spread)});
        }
        for (int i = 0; i < crowd.Huddled; ++i) {
            add(Vector2(1, 2) + random.InsideUnitCircle() * crowd.Spread);
        }
        AgentGrid grid;
        grid.Rebuild(agents);
        int filled = 0;
        for (int i = 0; i < 2000; ++i) {
            const Vector2 centre(random.Range(-1.5f, 1.5f) * crowd.Spread,
                                 random.Range(-1.0f, 2.5f) * crowd.Spread);
            const float reach = random.Range(0.0f, 2.0f) * crowd.Spread;
            const double within = random.Range(0.0f, 3.0f) * crowd.Spread;
            const AgentGrid::SquaredRadii sums = grid.SquaredRadiiInSquare(centre, reach, within);
            const auto [sum, count] =
                SquaredRadiiInSquareByHand(agents, grid, centre, reach, within);
            ASSERT_EQ(std::bit_cast<uint64_t>(sums.Sum), std::bit_cast<uint64_t>(sum))
                << crowd.Name << ", square " << i;
            ASSERT_EQ(sums.Count, count) << crowd.Name << ", square " << i;
            filled += count > 1;
        }
        // Most squares must hold agents for the sums to be put to the test.
        EXPECT_GT(filled, 500) << crowd.Name;
    }
}

// A question asked in one step as it was at the end of the last is answered from the new grid.
TEST(NeighbourSearch, AQuestionAskedAgainAfterTheOthersMovedIsAnsweredAnew) {
    Crowd crowd;
    Agent& asker = crowd.Add();
    Agent& pushed = crowd.Add();
    // Far enough to make the grid's cells so large that the asker looks as far as it ever does
    // at its first try, in both steps.
    Agent& faraway = crowd.Add();
    faraway.Position = {40, 40};
    for (Agent* agent : {&asker, &pushed, &faraway}) {
        agent->Radius = 0.3f;
        agent->Layer = agent->CollidesWith = 1;
    }
    // The others are never steered, so they ask nothing and the asker's question is the last.
    pushed.Position = {-30, 0};
    asker.SetTarget({5, 0}, 2, 2.5f);
    crowd.Step(0.1);
    ASSERT_EQ(asker.ComputedTarget(), Vector2(5, 0));
    pushed.Position = {0.4f, 0};
    asker.SetTarget({5, 0}, 2, 2.5f);
    crowd.Step(0.2);
    EXPECT_NE(asker.ComputedTarget(), Vector2(5, 0));
}

}  // namespace
}  // namespace Platform::Navigation
