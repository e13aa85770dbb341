#include <gtest/gtest.h>

#include "platform/navigation/Crowd.h"
#include "platform/navigation/PathFinder.h"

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

namespace Platform::Navigation {
namespace {

/// A field of unit squares, 20 by 12, with a pond of 4 by 4 left out of it at (8..12, 4..8).
std::shared_ptr<NavMesh> FieldWithAPond() {
    std::vector<Vector2> points;
    std::vector<std::array<int, 3>> triangles;
    for (int z = 0; z <= 12; ++z) {
        for (int x = 0; x <= 20; ++x) {
            points.emplace_back(x, z);
        }
    }
    for (int z = 0; z < 12; ++z) {
        for (int x = 0; x < 20; ++x) {
            if (x < 8 || x >= 12 || z < 4 || z >= 8) {
                const int corner = z * 21 + x;
                triangles.push_back({corner, corner + 1, corner + 22});
                triangles.push_back({corner, corner + 22, corner + 21});
            }
        }
    }
    return std::make_shared<NavMesh>(std::move(points), triangles);
}

/// A hero walks a planned way past the pond, from corner to corner as the game's units do, while
/// a building site stands on the way: the hero avoids it, the site avoids nobody.
struct PondWalk {
    static constexpr float FrameTime = 1 / 60.0f;
    static constexpr float Speed = 2;

    PondWalk() {
        m_crowd.Ground = FieldWithAPond();
        m_hero.Position = {1, 6};
        m_hero.Radius = 0.5f;
        m_hero.Layer = 1;
        m_hero.CollidesWith = 2;
    }

    void AddSite(Vector2 position, float radius) {
        Agent& site = m_crowd.Add();
        site.Position = position;
        site.Radius = radius;
        site.Layer = 2;
    }

    /// Walks to `goal` for at most `seconds`, and says how far the hero ever was off the ground.
    float WalkTo(Vector2 goal, float seconds) {
        PathFinder finder;
        const auto found = finder.Find(*m_crowd.Ground, m_hero.Position, goal, 1);
        const std::vector<Vector2> way(found.begin(), found.end());
        EXPECT_GE(way.size(), 3u) << "the way should bend round the pond";
        size_t next = 1;
        Vector2 last = way.front();
        float farthestOff = 0;
        for (float time = 0; time < seconds && next < way.size(); time += FrameTime) {
            // A corner counts as reached once the hero is past it, seen from the one before.
            if (Dot(last - way[next], m_hero.Position - way[next]) < 0 ||
                m_hero.Position == way[next]) {
                last = way[next++];
                continue;
            }
            const Vector2 toCorner = way[next] - m_hero.Position;
            const float left = Length(toCorner);
            m_hero.SetTarget(m_hero.Position + toCorner / left * Distance(goal, m_hero.Position),
                             Speed, Speed * 1.01f);
            m_crowd.Step(m_time += FrameTime);
            const Vector2 stride = ClampLength(m_hero.ComputedTarget() - m_hero.Position,
                                               m_hero.ComputedSpeed() * FrameTime);
            m_hero.Position = Length(stride) < left ? m_hero.Position + stride : way[next];
            const auto ground = m_crowd.Ground->Nearest(m_hero.Position, 10);
            farthestOff = std::max(farthestOff, Distance(ground->Point, m_hero.Position));
        }
        return farthestOff;
    }

    Crowd m_crowd;
    Agent& m_hero = m_crowd.Add();
    double m_time = 0;
};

constexpr Vector2 PondGoal{19, 6};

// The way runs along the north shore; the hero steps round each site on his right, towards the
// water, and must then walk along the shore to the corner rather than straight through the pond.
TEST(CrowdOnGroundTest, AHeroPushedAsideBySiteKeepsToTheGround) {
    for (const auto& [site, radius] : {std::pair{Vector2{4, 8.2f}, 0.6f},
                                       {Vector2{4, 7.5f}, 1.0f},
                                       {Vector2{6, 8.2f}, 1.5f},
                                       {Vector2{6, 9.5f}, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "site at " << site.x << ", " << site.y);
        PondWalk walk;
        walk.AddSite(site, radius);
        EXPECT_LT(walk.WalkTo(PondGoal, 20), 1e-4f);
        EXPECT_EQ(walk.m_hero.Position, PondGoal);
    }
}

// Where the site leaves less room than the hero needs between it and the water, he stops at the
// shore: giving way never takes him in.
TEST(CrowdOnGroundTest, AHeroWithNoRoomBesideASiteStaysAshore) {
    PondWalk walk;
    walk.AddSite({8, 8.8f}, 0.6f);
    EXPECT_LT(walk.WalkTo(PondGoal, 20), 1e-4f);
}

// Held by one border as it slides along it, an agent comes to a point of the ground where another
// border meets it, and must stop there rather than slip out past the point. Here the ground is a
// square, the goal lies outside it, and a post outside it keeps the walker giving way.
TEST(CrowdOnGroundTest, AnAgentSlidingIntoAPointOfTheGroundStopsThere) {
    struct Case {
        Vector2 Start;
        Vector2 Post;
        Vector2 Goal;
    };
    for (const Case& test :
         {Case{{3.8f, 1}, {5, 3}, {6, 10}}, Case{{3.5f, 3}, {4.6f, 2.5f}, {10, 10}},
          Case{{3.5f, 3}, {5, 3}, {10, 6}}}) {
        SCOPED_TRACE(testing::Message() << "from " << test.Start.x << ", " << test.Start.y);
        Crowd crowd;
        crowd.Ground =
            std::make_shared<NavMesh>(std::vector<Vector2>{{0, 0}, {4, 0}, {4, 4}, {0, 4}},
                                      std::vector<std::array<int, 3>>{{0, 1, 2}, {0, 2, 3}});
        Agent& post = crowd.Add();
        post.Position = test.Post;
        post.Radius = 0.6f;
        post.Layer = 2;
        post.Locked = true;
        Agent& walker = crowd.Add();
        walker.Position = test.Start;
        walker.Layer = 1;
        walker.CollidesWith = 2;
        float farthestOff = 0;
        for (int frame = 1; frame <= 600; ++frame) {
            walker.SetTarget(test.Goal, 2, 2.02f);
            crowd.Step(frame / 60.0);
            walker.Position +=
                ClampLength(walker.ComputedTarget() - walker.Position, walker.ComputedSpeed() / 60);
            const auto ground = crowd.Ground->Nearest(walker.Position, 100);
            farthestOff = std::max(farthestOff, Distance(ground->Point, walker.Position));
        }
        EXPECT_LT(farthestOff, 1e-4f);
    }
}

// A course that stays on the ground is left as it is, to the bit, even right beside the water;
// with someone about, and with nobody.
TEST(CrowdOnGroundTest, ACourseAlongTheShoreKeepsItsOwnTarget) {
    for (const bool withSite : {false, true}) {
        PondWalk walk;
        if (withSite) {
            walk.AddSite({14, 9.5f}, 0.5f);
        }
        const Vector2 target{11.5f, 8.01f};
        walk.m_hero.Position = {8.5f, 8.01f};
        walk.m_hero.SetTarget(target, PondWalk::Speed, PondWalk::Speed * 1.01f);
        walk.m_crowd.Step(PondWalk::FrameTime);
        EXPECT_EQ(walk.m_hero.ComputedTarget(), target) << withSite;
        EXPECT_EQ(walk.m_hero.ComputedSpeed(), PondWalk::Speed) << withSite;
    }
}

// The pond holds back a walker on its shore by the borders of where it stands, not by those that
// the agent advised before it found, nor by those of the ground that the crowd had before.
TEST(CrowdOnGroundTest, AShoreHoldsBackByItsOwnBordersAndThoseOfTheGroundNow) {
    for (const bool inlandFirst : {false, true}) {
        Crowd crowd;
        const auto walker = [&](Vector2 position) -> Agent& {
            Agent& agent = crowd.Add();
            agent.Position = position;
            agent.Layer = agent.CollidesWith = 1;
            return agent;
        };
        Agent* inland = inlandFirst ? &walker({2, 2}) : nullptr;
        Agent& shore = walker({7.9f, 6.5f});
        double time = 0;
        const auto step = [&] {
            if (inland) {
                inland->SetTarget({2, 3}, 1.5f, 1.5f);
            }
            shore.SetTarget({12, 6.5f}, 1.5f, 1.5f);
            crowd.Step(time += 1 / 60.0);
        };
        crowd.Ground = std::make_shared<NavMesh>(
            std::vector<Vector2>{{-50, -50}, {50, -50}, {50, 50}, {-50, 50}},
            std::vector<std::array<int, 3>>{{0, 1, 2}, {0, 2, 3}});
        step();
        EXPECT_EQ(shore.ComputedTarget(), Vector2(12, 6.5f)) << inlandFirst;
        crowd.Ground = FieldWithAPond();
        step();
        EXPECT_LT(shore.ComputedSpeed(), 1) << inlandFirst;
        if (inland) {
            EXPECT_EQ(inland->ComputedTarget(), Vector2(2, 3));
        }
    }
}

// Two walkers on one spot of the shore, one above the other so that neither is in the other's way:
// the slow one looks too short a way to see the pond, and what it found must not blind the fast
// one, whichever of them is advised first.
TEST(CrowdOnGroundTest, AShoreHoldsBackAWalkerThatLooksFurtherThanTheOneBesideIt) {
    for (const bool slowFirst : {false, true}) {
        Crowd crowd;
        crowd.Ground = FieldWithAPond();
        const auto walker = [&](float elevation) -> Agent& {
            Agent& agent = crowd.Add();
            agent.Position = {7.9f, 6.5f};
            agent.Elevation = elevation;
            agent.Layer = agent.CollidesWith = 1;
            return agent;
        };
        Agent* slow = slowFirst ? &walker(10) : nullptr;
        Agent& fast = walker(0);
        if (!slow) {
            slow = &walker(10);
        }
        slow->SetTarget({12, 6.5f}, 0.1f, 0.1f);
        fast.SetTarget({12, 6.5f}, 1.5f, 1.5f);
        crowd.Step(1 / 60.0);
        EXPECT_LT(fast.ComputedSpeed(), 1) << slowFirst;
    }
}

}  // namespace
}  // namespace Platform::Navigation
