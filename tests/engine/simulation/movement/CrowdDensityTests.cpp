#include <gtest/gtest.h>

#include <random>

#include "engine/simulation/movement/CrowdDensity.h"
#include "engine/simulation/movement/PathfindingSystem.h"

namespace QELM::Engine {
namespace {

using Platform::Vector2;
using Platform::Navigation::Agent;
using Platform::Navigation::Crowd;
using Side = CrowdDensity::Side;

Side SideOfVisit(const CrowdDensity& density, Vector2 centre, float radius, float enough) {
    const float figure = density.InCircle(centre, radius, enough);
    return figure > enough ? Side::Above : figure < enough ? Side::Below : Side::Level;
}

struct Scene {
    const char* Name;
    /// Agents a point, points a side, and how far apart the points are.
    int OnEachPoint;
    int Side;
    float Spacing;
    /// Radii drawn from this range.
    float SmallestRadius;
    float LargestRadius;
    /// How far the agents are moved after the step, at most.
    float Drift;
};

// Whatever the crowd and wherever the circle, the side that the sums tell is the side that a visit
// of every agent tells.
TEST(CrowdDensity, TellsTheSideThatAVisitTells) {
    const Scene scenes[] = {
        {"a pile on each point", 11, 30, 1, 0.22f, 0.22f, 0},
        {"a pile that moved since the step", 11, 30, 1, 0.22f, 0.22f, 0.05f},
        {"a pile that scattered since the step", 11, 30, 1, 0.22f, 0.22f, 8},
        {"one on each point, sizes mixed", 1, 60, 0.7f, 0.05f, 1.5f, 0.1f},
        {"few and far apart", 1, 5, 9, 0.3f, 0.5f, 0},
        {"specks", 4, 20, 0.01f, 1e-4f, 1e-3f, 1e-4f},
    };
    const float crowded = PathfindingSystem::MaximumCirclePackingDensity / 2;
    std::mt19937 random(7);
    int sides[3] = {};
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.Name);
        Crowd crowd;
        std::uniform_real_distribution<float> radius(scene.SmallestRadius, scene.LargestRadius);
        std::vector<Agent*> agents;
        for (int i = 0; i < scene.OnEachPoint * scene.Side * scene.Side; ++i) {
            Agent& agent = *agents.emplace_back(&crowd.Add());
            const int point = i / scene.OnEachPoint;
            agent.Position = Vector2(point % scene.Side, point / scene.Side) * scene.Spacing;
            agent.Radius = radius(random);
        }
        crowd.Step(0);
        std::uniform_real_distribution<float> drift(-scene.Drift, scene.Drift);
        for (Agent* agent : agents) {
            crowd.Place(*agent, agent->Position + Vector2(drift(random), drift(random)),
                        agent->Radius);
        }
        const CrowdDensity density(crowd);
        const float extent = scene.Side * scene.Spacing;
        std::uniform_real_distribution<float> place(-0.2f * extent, 1.2f * extent);
        std::uniform_real_distribution<float> size(0, 0.7f * extent);
        for (int question = 0; question < 3000; ++question) {
            const Vector2 centre(place(random), place(random));
            const float circle = question % 3 == 0 ? 2 * scene.LargestRadius : size(random);
            for (const float enough : {crowded, 0.05f, 2.0f}) {
                const Side told = density.SideOf(centre, circle, enough);
                ASSERT_EQ(told, SideOfVisit(density, centre, circle, enough))
                    << "circle of " << circle << " round (" << centre.x << ", " << centre.y
                    << "), enough " << enough;
                ++sides[static_cast<int>(told)];
            }
        }
    }
    EXPECT_GT(sides[static_cast<int>(Side::Above)], 1000);
    EXPECT_GT(sides[static_cast<int>(Side::Below)], 1000);
}

// An agent counts where it stands now and as large as it is now, not as the grid last had it.
TEST(CrowdDensity, CountsAgentsAsTheyAreNow) {
    const struct {
        const char* Name;
        Vector2 Place;
        float Radius;
    } cases[] = {{"moved away", {100, 0}, 0.5f}, {"shrunk", {0, 0}, 0.01f}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        Crowd crowd;
        Agent* agents[] = {&crowd.Add(), &crowd.Add()};
        for (Agent* agent : agents) {
            agent->Radius = 0.5f;
        }
        crowd.Step(0);
        const CrowdDensity density(crowd);
        EXPECT_EQ(density.SideOf({}, 5, 0.01f), Side::Above);
        for (Agent* agent : agents) {
            crowd.Place(*agent, each.Place, each.Radius);
        }
        EXPECT_EQ(density.SideOf({}, 5, 0.01f), Side::Below);
    }
}

// The visit adds in float, one agent at a time, so a sum can lose the smallest agents beside a
// large one, or gain by rounding each of them up; and one agent alone makes no crowd. Agents on one
// point are visited last made first.
TEST(CrowdDensity, TellsTheVisitsSideAtTheEdgesOfFloat) {
    const struct {
        const char* Name;
        int SmallOnes;
        float SmallRadius;
        float Enough;
    } cases[] = {{"each small one lost", 16, 0x1p-13f, 1.0f / 16},
                 {"each small one rounded up", 16, 0x1p-12f * 1.1f, (1 + 12 * 0x1p-23f) / 16},
                 {"one alone", 0, 0, 0.01f}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        Crowd crowd;
        for (int i = 0; i < each.SmallOnes; ++i) {
            crowd.Add().Radius = each.SmallRadius;
        }
        crowd.Add().Radius = 1;
        crowd.Step(0);
        const CrowdDensity density(crowd);
        EXPECT_EQ(density.SideOf({}, 4, each.Enough), SideOfVisit(density, {}, 4, each.Enough));
    }
}

// Agents move one at a time between questions, into the circle, out of it and about its rim, where
// a few decide its side; a kept side is what the crowd tells anew after each move.
TEST(CrowdDensity, KeptSideIsTheSideToldAnew) {
    const float crowded = PathfindingSystem::MaximumCirclePackingDensity / 2;
    std::mt19937 random(11);
    Crowd crowd;
    std::vector<Agent*> agents;
    for (int i = 0; i < 200; ++i) {
        Agent& agent = *agents.emplace_back(&crowd.Add());
        agent.Position = Vector2(i % 20, i / 20) * 0.5f;
        agent.Radius = 0.22f;
    }
    crowd.Step(0);
    const CrowdDensity density(crowd);
    KeptSide kept;
    const Vector2 centres[] = {{4.5f, 2.5f}, {4.75f, 2.5f}};
    // The agents about the centres, of which a few stand in the circle at a time.
    std::uniform_int_distribution<size_t> pick(85, 114);
    std::uniform_real_distribution<float> near(-1.2f, 1.2f);
    std::uniform_real_distribution<float> radius(0.1f, 0.3f);
    std::uniform_real_distribution<float> turn(0, 6.3f);
    int changes = 0;
    Side last = Side::Level;
    for (int move = 0; move < 20000; ++move) {
        const Vector2 centre = centres[move / 50 % 2];
        const float circle = move % 7 == 0 ? 1.5f : 0.44f;
        Agent& agent = *agents[pick(random)];
        const float size = move % 5 == 0 ? radius(random) : agent.Radius;
        Vector2 place = centre + Vector2(near(random), near(random));
        if (move % 3 == 0) {
            // Just inside the rim, or on it.
            const float angle = turn(random);
            const float off = move % 2 == 0 ? 0 : 1e-3f;
            place = centre + Vector2(std::cos(angle), std::sin(angle)) * (circle + size - off);
        }
        kept.ForgetNear(agent);
        crowd.Place(agent, place, size);
        kept.ForgetNear(agent);
        const Side told = kept.SideOf(density, centre, circle, crowded);
        ASSERT_EQ(told, density.SideOf(centre, circle, crowded)) << "after move " << move;
        changes += told != last;
        last = told;
    }
    EXPECT_GT(changes, 1000);
}

}  // namespace
}  // namespace QELM::Engine
