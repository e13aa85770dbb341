#include <gtest/gtest.h>

#include "platform/navigation/Crowd.h"

namespace Platform::Navigation {
namespace {

class CrowdTest : public testing::Test {
protected:
    struct Walker {
        Agent* Body;
        Vector2 Goal;
        float FarthestAside = 0;
    };

    Walker& Add(Vector2 position, Vector2 goal) {
        Agent& agent = m_crowd.Add();
        agent.Position = position;
        agent.Radius = 0.3f;
        agent.Layer = agent.CollidesWith = 1;
        return m_walkers.emplace_back(Walker{&agent, goal});
    }

    /// Follows the advice, and returns how near any two came to each other.
    float Walk(float seconds) {
        constexpr float FrameTime = 1 / 60.0f;
        float nearest = INFINITY;
        for (float time = 0; time < seconds; time += FrameTime) {
            for (Walker& walker : m_walkers) {
                walker.Body->SetTarget(walker.Goal, 2, 2.02f);
            }
            m_crowd.Step(m_time += FrameTime);
            for (Walker& walker : m_walkers) {
                Agent& agent = *walker.Body;
                agent.Position += ClampLength(agent.ComputedTarget() - agent.Position,
                                              agent.ComputedSpeed() * FrameTime);
                walker.FarthestAside = std::max(walker.FarthestAside, std::abs(agent.Position.y));
            }
            for (size_t a = 0; a < m_walkers.size(); ++a) {
                for (size_t b = 0; b < a; ++b) {
                    nearest = std::min(nearest, Distance(m_walkers[a].Body->Position,
                                                         m_walkers[b].Body->Position));
                }
            }
        }
        return nearest;
    }

    static bool Arrived(const Walker& walker) {
        return Distance(walker.Body->Position, walker.Goal) < 0.01f;
    }

    Crowd m_crowd;
    std::deque<Walker> m_walkers;
    double m_time = 0;
};

TEST_F(CrowdTest, ALoneAgentGetsBackItsOwnTargetAndSpeed) {
    const Walker& walker = Add({0, 0}, {3.3f, 0.7f});
    Walk(0.1f);
    EXPECT_EQ(walker.Body->ComputedTarget(), walker.Goal);
    EXPECT_EQ(walker.Body->ComputedSpeed(), 2);
}

TEST_F(CrowdTest, HeadOnTheLowerPriorityGivesWayMore) {
    const Walker& meek = Add({-4, 0}, {4, 0});
    const Walker& bold = Add({4, 0}, {-4, 0});
    meek.Body->Priority = 0.05f;
    EXPECT_GT(Walk(6), 0.58f);
    EXPECT_TRUE(Arrived(meek) && Arrived(bold));
    EXPECT_GT(meek.FarthestAside, 2 * bold.FarthestAside);
}

TEST_F(CrowdTest, MasksWorkOneWayAndHeightsSeparate) {
    const Walker& wary = Add({-4, 0}, {4, 0});
    const Walker& blind = Add({4, 0}, {-4, 0});
    const Walker& flier = Add({6, 0}, {-6, 0});
    blind.Body->CollidesWith = 0;
    flier.Body->Elevation = 2;
    Walk(7);
    EXPECT_GT(wary.FarthestAside, 0.55f);
    EXPECT_EQ(blind.FarthestAside, 0);
    EXPECT_EQ(flier.FarthestAside, 0);
}

TEST_F(CrowdTest, WalksRoundALockedAgent) {
    const Walker& walker = Add({-3, 0}, {3, 0});
    const Walker& post = Add({0, 0}, {5, 5});
    post.Body->Locked = true;
    EXPECT_GT(Walk(5), 0.58f);
    EXPECT_TRUE(Arrived(walker));
    EXPECT_EQ(post.Body->Position, Vector2(0));
}

TEST_F(CrowdTest, GivingWayStopsAtTheBorderOfTheMesh) {
    m_crowd.Ground = std::make_shared<NavMesh>(
        std::vector<Vector2>{{-9, -0.2f}, {9, -0.2f}, {9, 0.2f}, {-9, 0.2f}},
        std::vector<std::array<int, 3>>{{0, 1, 2}, {0, 2, 3}});
    const Walker& walker = Add({-3, 0}, {3, 0});
    Add({0, 0}, {0, 0}).Body->Locked = true;
    EXPECT_GT(Walk(5), 0.58f);
    EXPECT_LE(walker.FarthestAside, 0.201f);
}

TEST_F(CrowdTest, ARingCrossesItsCentreWithoutCollisions) {
    for (int i = 0; i < 12; ++i) {
        const Vector2 place = 5.0f * Vector2(std::cos(i * Pi / 6), std::sin(i * Pi / 6));
        Add(place, -place);
    }
    EXPECT_GT(Walk(20), 0.55f);
    EXPECT_TRUE(std::ranges::all_of(m_walkers, Arrived));
}

TEST_F(CrowdTest, CircleSearchForgetsRemovedAgents) {
    Agent* gone = Add({0, 0}, {0, 0}).Body;
    const Agent* touching = Add({1.2f, 0}, {1.2f, 0}).Body;
    Add({0, 1.4f}, {0, 1.4f});
    Walk(0.01f);
    m_crowd.Remove(*gone);
    std::vector<const Agent*> found;
    m_crowd.FindInCircle({0, 0}, 1, found);
    EXPECT_EQ(found, std::vector{touching});
}

}  // namespace
}  // namespace Platform::Navigation
