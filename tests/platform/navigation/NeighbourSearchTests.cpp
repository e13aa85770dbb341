#include <gtest/gtest.h>

#include <algorithm>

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
    grid.OfferNear(centre, reach, nearest,
                   [&](const Agent& other) { return &other != refused && other.Layer != 0; });
    std::vector<Near> found;
    for (const auto& each : nearest.Sorted()) {
        found.push_back({each.DistanceSquared(), each.Other});
    }
    return found;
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

}  // namespace
}  // namespace Platform::Navigation
