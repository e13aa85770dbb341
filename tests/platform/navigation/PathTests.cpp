#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "platform/geometry/Random.h"
#include "platform/navigation/PathFinder.h"
#include "platform/navigation/RecentWays.h"
#include "platform/navigation/bake/NavMeshBaker.h"

namespace Platform::Navigation {
namespace {

/// A unit square for each '.', with row 0 at z = 0.
NavMesh MeshOf(const std::vector<std::string>& rows) {
    const int stride = static_cast<int>(rows[0].size()) + 1;
    std::vector<Vector2> vertices;
    std::vector<std::array<int, 3>> triangles;
    for (int i = 0; i < stride * (std::ssize(rows) + 1); ++i) {
        const int x = i % stride, z = i / stride;
        vertices.emplace_back(x, z);
        if (z < std::ssize(rows) && rows[z][x] == '.') {
            triangles.push_back({i, i + 1, i + stride + 1});
            triangles.push_back({i, i + stride, i + stride + 1});
        }
    }
    return NavMesh(vertices, triangles);
}

const std::vector<std::string> Yard = {"...#...#.",  //
                                       "...#.#.#.",  //
                                       ".....#.#."};

std::vector<Vector2> Path(const NavMesh& mesh, Vector2 start, Vector2 goal) {
    PathFinder finder;
    const auto corners = finder.Find(mesh, start, goal, 10);
    return {corners.begin(), corners.end()};
}

TEST(PathFinder, BendsOnlyAtCornersAndKeepsEndsThatAreOnTheMesh) {
    const struct {
        Vector2 start, goal;
        std::vector<Vector2> expected;
    } cases[] = {
        {{0.3f, 0.1f}, {0.3f, 0.1f}, {{0.3f, 0.1f}, {0.3f, 0.1f}}},
        {{0.3f, 0.1f}, {2.7f, 2.9f}, {{0.3f, 0.1f}, {2.7f, 2.9f}}},
        {{1, 1}, {2, 1}, {{1, 1}, {2, 1}}},
        {{2.5f, 0.5f}, {6.5f, 2.5f}, {{2.5f, 0.5f}, {3, 2}, {4, 2}, {5, 1}, {6, 1}, {6.5f, 2.5f}}},
        {{-2, 0.5f}, {1, -3}, {{0, 0.5f}, {1, 0}}},
        {{6.5f, 0.5f}, {7.9f, 0.5f}, {{6.5f, 0.5f}, {7, 0.5f}}},  // Nearer to the far island.
        {{6.5f, 0.5f}, {8.5f, 0.5f}, {}},                         // On it.
        {{0.5f, 0.5f}, {0, 50}, {}},
        {{NAN, 0}, {1, 1}, {}},
    };
    const NavMesh mesh = MeshOf(Yard);
    for (const auto& c : cases) {
        EXPECT_EQ(Path(mesh, c.start, c.goal), c.expected) << "case " << &c - cases;
    }
}

TEST(PathFinder, NeverLeavesTheMesh) {
    Random random(1);
    std::vector<std::string> rows(16);
    for (std::string& row : rows) {
        while (row.size() < 16) {
            row += random.Value() < 0.2f ? '#' : '.';
        }
    }
    const NavMesh mesh = MeshOf(rows);
    const auto anywhere = [&] {
        // Halves put many ends exactly on edges and vertices.
        const int x = random.Range(0, 33);
        return Vector2(x, random.Range(0, 33)) / 2.0f;
    };
    int found = 0;
    for (int i = 0; i < 300; ++i) {
        const Vector2 start = anywhere();
        const std::vector<Vector2> path = Path(mesh, start, anywhere());
        found += !path.empty();
        for (size_t leg = 1; leg < path.size(); ++leg) {
            for (float t = 0; t < 1; t += 0.05f) {
                ASSERT_TRUE(mesh.Nearest(Lerp(path[leg - 1], path[leg], t), 1e-3f)) << "path " << i;
            }
        }
    }
    EXPECT_GT(found, 250);
}

// Kept ways share far fewer slots than there are ends asked for, so most of these evict another
// or must tell it apart; the snake's way has too many corners to be kept at all, and a mesh that
// comes in the place of another brings ways of its own.
TEST(RecentWays, GivesWhatAFreshSearchGivesWhateverItKept) {
    std::vector<std::string> snake;
    for (int row = 0; row < 41; ++row) {
        snake.push_back(row % 2 == 0 ? "......" : row % 4 == 1 ? "#####." : ".#####");
    }
    const auto yard = std::make_shared<const NavMesh>(MeshOf(Yard));
    const auto twisting = std::make_shared<const NavMesh>(MeshOf(snake));
    Random random(3);
    std::vector<std::pair<Vector2, Vector2>> ends;
    for (int i = 0; i < 20000; ++i) {
        ends.emplace_back(Vector2(random.Range(0.0f, 9.0f), random.Range(0.0f, 3.0f)),
                          Vector2(random.Range(0.0f, 9.0f), random.Range(0.0f, 3.0f)));
    }
    ends.emplace_back(Vector2(0.5f, 0.5f), Vector2(0.5f, 40.5f));
    RecentWays recent;
    const auto compare = [&](const std::shared_ptr<const NavMesh>& mesh, size_t i) {
        const auto [start, goal] = ends[i];
        const auto kept = recent.Find(mesh, start, goal, 10);
        const std::vector<Vector2> expected = Path(*mesh, start, goal);
        ASSERT_EQ(std::vector<Vector2>(kept.begin(), kept.end()), expected) << "ends " << i;
    };
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < ends.size(); ++i) {
            compare(yard, round == 0 ? i : ends.size() - 1 - i);
        }
    }
    ASSERT_GT(Path(*twisting, ends.back().first, ends.back().second).size(), 40u);
    for (size_t i = 0; i < ends.size(); i += 97) {
        compare(twisting, i);
        compare(twisting, ends.size() - 1);
    }
}

TEST(NavMesh, ReadsItsOwnFileAndRefusesDamagedOnes) {
    const std::string bytes = MeshOf(Yard).ToBytes();
    EXPECT_EQ(NavMesh::FromBytes(bytes).ToBytes(), bytes);
    const auto damaged = [&](size_t at) { return std::string(bytes).replace(at, 4, 4, '\xFF'); };
    for (const std::string& file :
         {std::string(), bytes.substr(0, bytes.size() - 1), damaged(0), damaged(4), damaged(8),
          damaged(16), damaged(bytes.size() - 4)}) {
        EXPECT_THROW(NavMesh::FromBytes(file), FormatError);
    }
}

TEST(NavMeshBaker, KeepsAWalkersRadiusFromACliff) {
    std::vector<Vector3> surface;
    for (int i = 0; i < 100; ++i) {
        const int x = i % 10, z = i / 10;
        const float y = x == 5 && z < 8 ? 2 : 0;
        for (const Vector2& corner : {Vector2(0, 0), {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}}) {
            surface.push_back(FromGround(Vector2(x, z) + corner, y));
        }
    }
    const std::vector<Vector2> path = Path(BakeNavMesh(surface), {2, 2}, {8, 2});
    ASSERT_GE(path.size(), 4u);
    EXPECT_EQ(path.back(), Vector2(8, 2));
    EXPECT_NEAR(std::ranges::max(path, {}, &Vector2::y).y, 8.3f, 0.15f);
}

}  // namespace
}  // namespace Platform::Navigation
