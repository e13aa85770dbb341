/*
 * Tests the navigation classes largely by comparison: the finder against PlainFinder bit for bit,
 * the kept ways against a finder made anew for each question, and the mesh's nearest place against
 * a scan of its triangles. Small meshes are drawn as rows of text, and irregular ones come from a
 * Random that each test starts from a fixed number. Changing how many numbers a helper draws, or
 * in what order, shifts the data of the rest of that test. A change to the finder's arithmetic,
 * even one that only rounds differently, has to be made in PlainFinder too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <optional>

#include "platform/core/Errors.h"
#include "platform/geometry/Random.h"
#include "platform/navigation/PathFinder.h"
#include "platform/navigation/RecentWays.h"
#include "platform/navigation/bake/NavMeshBaker.h"

namespace Platform::Navigation {
namespace {

/// A unit square for each '.', with row 0 at z = 0.
NavMesh MeshOf(const std::vector<std::string>& rows) {
    // One more vertex than squares in each row. The yard's 9 columns give a stride of 10, so the
    // square at x = 2, z = 1 starts at vertex 12 and is cut into {12, 13, 23} and {12, 22, 23}.
    const int stride = static_cast<int>(rows[0].size()) + 1;
    std::vector<Vector2> vertices;
    std::vector<std::array<int, 3>> triangles;
    for (int i = 0; i < stride * (std::ssize(rows) + 1); ++i) {
        const int x = i % stride, z = i / stride;
        vertices.emplace_back(x, z);
        // The row is checked first, since the last row of vertices has no squares. The last column
        // needs no check: indexing a string at its size gives the null character, which is not a
        // '.'.
        if (z < std::ssize(rows) && rows[z][x] == '.') {
            triangles.push_back({i, i + 1, i + stride + 1});
            // Wound the other way round from the triangle above, so these meshes hand NavMesh both
            // windings.
            triangles.push_back({i, i + stride, i + stride + 1});
        }
    }
    return NavMesh(vertices, triangles);
}

// Three rooms in a row: the wall at column 3 is open only in the last row, the one at column 5
// only in the first. Column 7 is solid, which makes column 8 an island of its own.
const std::vector<std::string> Yard = {"...#...#.",  //
                                       "...#.#.#.",  //
                                       ".....#.#."};

// A fresh finder for each question, so no earlier search can influence the answer. Ends may be
// snapped to the mesh from up to 10 units away.
std::vector<Vector2> Path(const NavMesh& mesh, Vector2 start, Vector2 goal) {
    PathFinder finder;
    const auto corners = finder.Find(mesh, start, goal, 10);
    return {corners.begin(), corners.end()};
}

/// The search written plainly, with fresh memory each time, every end snapped by the mesh and
/// every edge's figures worked out where they are used: the finder must give the same floats.
class PlainFinder {
public:
    std::vector<Vector2> Find(const NavMesh& mesh, Vector2 start, Vector2 goal, float snap) {
        const auto from = mesh.Nearest(start, snap);
        auto to = mesh.Nearest(goal, snap);
        // An end farther from the mesh than the snap, or one that is not a number, has no place
        // and so no way.
        if (!from || !to) {
            return {};
        }
        const int island = mesh.Triangles()[from->Triangle].Island;
        if (mesh.Triangles()[to->Triangle].Island != island) {
            // A goal that lies on another island itself cannot be reached, but one merely nearest
            // to it is snapped again to the start's island. In the yard, from (6.5, 0.5), the goal
            // (7.9, 0.5) is nearest to x = 8 on the far island and ends at x = 7 instead, while
            // (8.5, 0.5) gives no way.
            to = to->Point == goal ? std::nullopt : mesh.Nearest(goal, snap, island);
            if (!to) {
                return {};
            }
        }
        Search(mesh, *from, *to);
        // The goal is added as a portal of no width, so that the string is pulled as far as the
        // goal itself. The walk below runs from goal to start, hence the reversal after it.
        std::vector<std::pair<Vector2, Vector2>> portals{{to->Point, to->Point}};
        for (const Visit* visit = &m_visits[to->Triangle]; visit->CameFrom != NavMesh::None;
             visit = &m_visits[visit->CameFrom]) {
            // Seen by someone leaving the triangle, the edge's second corner is on the left and
            // its first on the right. PullString relies on that order, and it holds because the
            // mesh gives corners with the inside on the positive side of each edge.
            portals.emplace_back(mesh.Corner(visit->CameFrom, visit->EdgeCrossed + 1),
                                 mesh.Corner(visit->CameFrom, visit->EdgeCrossed));
        }
        std::ranges::reverse(portals);
        std::vector<Vector2> corners{from->Point};
        PullString(portals, corners);
        // When start and goal are the same point this still gives two corners. The second test
        // keeps a goal from being listed twice when it lies on a corner where the string has
        // already bent.
        if (corners.size() < 2 || corners.back() != to->Point) {
            corners.push_back(to->Point);
        }
        return corners;
    }

private:
    // What the search knows of one triangle: the point where the best way so far enters it, the
    // length of that way, and the edge of the previous triangle that it crosses. A Settled
    // triangle is not changed again, and CameFrom stays None for the start, which ends the walk
    // back.
    struct Visit {
        bool Known = false;
        bool Settled = false;
        int CameFrom = NavMesh::None;
        int EdgeCrossed = 0;
        Vector2 Entry;
        float Cost = 0;
    };

    // Finds where the shortest way from one point to the other touches the edge. The two distances
    // to the edge's line set the share, and dropping the point onto the segment also covers a goal
    // on the near side, as if it were mirrored. For the edge (0, 0) to (4, 0), from (0, 1) and
    // goal (4, 3), the share is 4 / (4 + 12) = 0.25, the point (1, 1.5) and the crossing (1, 0).
    static Vector2 BestCrossing(Vector2 a, Vector2 b, Vector2 from, Vector2 goal) {
        const Vector2 edge = b - a;
        const float before = std::abs(Cross(edge, from - a));
        const float after = std::abs(Cross(edge, goal - a));
        // A point already on the edge's line has a distance of 0. Taking the share as 0 then
        // avoids dividing 0 by 0 when the goal is on that line too.
        const float share = before > 0 ? before / (before + after) : 0;
        return NearestOnSegment(a, b, Lerp(from, goal, share));
    }

    void Search(const NavMesh& mesh, const NavMesh::Place& start, const NavMesh::Place& goal) {
        m_visits.assign(mesh.Triangles().size(), {});
        m_visits[start.Triangle] = {.Known = true, .Entry = start.Point};
        std::vector<std::pair<float, int>> open{{0.0f, start.Triangle}};
        // There is no check for an empty heap: Find has made sure that both ends are on one
        // island, so the goal's triangle comes to the front sooner or later.
        while (open.front().second != goal.Triangle) {
            // std::greater makes this a heap with the least estimate in front. Equal estimates are
            // ordered by triangle number, which settles ties the same way on each run.
            std::ranges::pop_heap(open, std::greater());
            const int triangle = open.back().second;
            open.pop_back();
            // A triangle whose way was improved is pushed again without removing its older entry,
            // so the later copies are passed over here.
            if (std::exchange(m_visits[triangle].Settled, true)) {
                continue;
            }
            const Visit here = m_visits[triangle];
            for (int edge = 0; edge < 3; ++edge) {
                const int neighbour = mesh.Triangles()[triangle].Neighbours[edge];
                if (neighbour == NavMesh::None || m_visits[neighbour].Settled) {
                    continue;
                }
                Visit& next = m_visits[neighbour];
                const Vector2 entry =
                    BestCrossing(mesh.Corner(triangle, edge), mesh.Corner(triangle, edge + 1),
                                 here.Entry, goal.Point);
                const float cost = here.Cost + Distance(here.Entry, entry);
                const float estimate = cost + Distance(entry, goal.Point);
                // Whole estimates are compared, not costs, because two ways may enter the triangle
                // at different points. A way of cost 6 with 2 left to go beats one of cost 5 with
                // 4 left. On equal estimates the way found first stays.
                if (!next.Known || estimate < next.Cost + Distance(next.Entry, goal.Point)) {
                    next = {true, false, triangle, edge, entry, cost};
                    open.emplace_back(estimate, neighbour);
                    std::ranges::push_heap(open, std::greater());
                }
            }
        }
    }

    // Pulls the way tight through the portals. From the last corner it keeps the narrowest wedge
    // between a left and a right side, and when one side crosses over the other, the corner
    // crossed becomes a bend and the wedge starts anew from there.
    static void PullString(const std::vector<std::pair<Vector2, Vector2>>& portals,
                           std::vector<Vector2>& corners) {
        for (size_t first = 0; first < portals.size();) {
            const Vector2 apex = corners.back();
            const auto& [openLeft, openRight] = portals[first];
            // A portal that touches the apex, to within about 0.0003 units, gives a side of almost
            // no length, whose cross products say nothing about direction. Such portals count as
            // passed.
            if (LengthSquared(NearestOnSegment(openLeft, openRight, apex) - apex) < 1e-7f) {
                ++first;
                continue;
            }
            size_t left = first, right = first, next = first + 1;
            for (; next < portals.size(); ++next) {
                const Vector2 leftSide = portals[left].first - apex;
                const Vector2 rightSide = portals[right].second - apex;
                const Vector2 newLeft = portals[next].first - apex;
                const Vector2 newRight = portals[next].second - apex;
                // The right side moves only if that narrows the wedge. If it would pass beyond the
                // left side, the way bends at the left corner and goes on with the portal after
                // it; lying exactly along the left side is not yet a bend.
                if (Cross(rightSide, newRight) >= 0) {
                    if (Cross(leftSide, newRight) > 0) {
                        corners.push_back(portals[left].first);
                        first = left + 1;
                        break;
                    }
                    right = next;
                }
                if (Cross(leftSide, newLeft) <= 0) {
                    // The right side is worked out again, since it may have moved to this same
                    // portal just above and rightSide would be out of date.
                    if (Cross(portals[right].second - apex, newLeft) < 0) {
                        corners.push_back(portals[right].second);
                        first = right + 1;
                        break;
                    }
                    left = next;
                }
            }
            // The loop ran out without a bend, so the goal is in sight of the apex. A bend at the
            // last portal leaves next one short of the size and the outer loop carries on.
            if (next == portals.size()) {
                return;
            }
        }
    }

    std::vector<Visit> m_visits;
};

// Compares floats by their bits: plain equality would take 0 and -0 for the same and would fail on
// a NaN that matches.
std::vector<std::array<uint32_t, 2>> BitsOf(std::span<const Vector2> corners) {
    std::vector<std::array<uint32_t, 2>> bits;
    for (const Vector2& corner : corners) {
        bits.push_back({std::bit_cast<uint32_t>(corner.x), std::bit_cast<uint32_t>(corner.y)});
    }
    return bits;
}

/// Squares of jittered corners, each cut along a random diagonal, with holes that make islands,
/// far from the origin where floats are coarse.
NavMesh JitteredMesh(Random& random, Vector2 origin) {
    // Corners along a side, so there are 12 by 12 squares. A jitter of at most 0.3 keeps
    // neighbouring corners at least 0.4 apart along their row or column, before rounding.
    constexpr int Side = 13;
    std::vector<Vector2> vertices;
    for (int i = 0; i < Side * Side; ++i) {
        const Vector2 jitter(random.Range(-0.3f, 0.3f), random.Range(-0.3f, 0.3f));
        vertices.push_back(origin + Vector2(i % Side, i / Side) + jitter);
    }
    std::vector<std::array<int, 3>> triangles;
    for (int z = 0; z + 1 < Side; ++z) {
        for (int x = 0; x + 1 < Side; ++x) {
            const int i = z * Side + x;
            // About one square in seven is left out. Its vertices stay, so the numbering remains
            // regular.
            if (random.Value() < 0.15f) {
                continue;
            }
            if (random.Value() < 0.5f) {
                triangles.push_back({i, i + 1, i + Side + 1});
                triangles.push_back({i, i + Side + 1, i + Side});
            } else {
                triangles.push_back({i, i + 1, i + Side});
                triangles.push_back({i + 1, i + Side + 1, i + Side});
            }
        }
    }
    return NavMesh(vertices, triangles);
}

TEST(PathFinder, BendsOnlyAtCornersAndKeepsEndsThatAreOnTheMesh) {
    // The fourth case goes under the first wall and over the second, bending at both ends of each.
    // The fifth snaps both ends. For (0, 50) the mesh is 47 units away, past the reach of 10.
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

// One finder is asked for ways on several meshes in turn, as a game asks for them: runs of starts
// that share a goal, ends on edges and corners, off the mesh and on other islands, and a goal asked
// for again on another mesh. A mesh that takes the place of another at its very address, or is
// assigned another, must be told apart from the one before.
TEST(PathFinder, GivesThePlainSearchsFloatsWhateverItWasAskedBefore) {
    Random random(7);
    std::vector<std::pair<NavMesh, Vector2>> meshes;
    meshes.emplace_back(MeshOf(Yard), Vector2(0));
    for (const Vector2& origin : {Vector2(0), Vector2(-3e4f, 7e4f), Vector2(2.5e5f, 1e3f)}) {
        meshes.emplace_back(JitteredMesh(random, origin), origin);
    }
    std::optional<NavMesh> inPlace(JitteredMesh(random, Vector2(0)));
    PathFinder finder;
    PlainFinder plain;
    const auto anywhere = [&](Vector2 origin) {
        if (random.Value() < 0.4f) {
            // Halves and whole numbers lie on the yard's edges and corners.
            return origin + Vector2(random.Range(-2, 30), random.Range(-2, 30)) / 2.0f;
        }
        return origin + Vector2(random.Range(-1.0f, 14.0f), random.Range(-1.0f, 14.0f));
    };
    Vector2 goal(0.5f);
    int found = 0, asked = 0;
    for (int round = 0; round < 900; ++round) {
        const bool replaced = round % 7 == 0;
        // Even rounds destroy the mesh and build another in the same storage; odd ones assign to
        // the living object. In both cases the address stays the same while the triangles change.
        if (replaced && round % 2 == 0) {
            inPlace.reset();
            inPlace.emplace(JitteredMesh(random, Vector2(0)));
        } else if (replaced) {
            *inPlace = JitteredMesh(random, Vector2(0));
        }
        const bool ofInPlace = replaced || round % 5 == 0;
        // The second kept mesh lends only its origin here, which is zero like that of the mesh in
        // place.
        const auto& [kept, origin] = meshes[ofInPlace ? 1 : random.Range(0, 4)];
        const NavMesh& mesh = ofInPlace ? *inPlace : kept;
        // A replaced mesh is asked for the old goal on purpose: a finder that knew its mesh only
        // by address would answer from what it had learned about the previous one.
        if (!replaced && random.Value() < 0.7f) {
            goal = anywhere(origin);
        }
        const float snap = std::array{10.0f, 10.0f, 0.5f, 0.0f}[random.Range(0, 4)];
        for (int i = random.Range(1, 12); i > 0; --i, ++asked) {
            const Vector2 start =
                goal + Vector2(random.Range(-8.0f, 8.0f), random.Range(-8.0f, 8.0f));
            const auto corners = finder.Find(mesh, start, goal, snap);
            found += !corners.empty();
            ASSERT_EQ(BitsOf(corners), BitsOf(plain.Find(mesh, start, goal, snap)))
                << "round " << round << " start " << start.x << ", " << start.y;
        }
    }
    // Guards the test itself: both ways found and ways refused must be well represented, or the
    // comparison would prove little.
    EXPECT_GT(found, asked / 3);
    EXPECT_LT(found, asked);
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
        // Whole numbers from 0 to 32, halved, cover the 16 by 16 squares including the outer
        // border.
        return Vector2(x, random.Range(0, 33)) / 2.0f;
    };
    int found = 0;
    for (int i = 0; i < 300; ++i) {
        const Vector2 start = anywhere();
        const std::vector<Vector2> path = Path(mesh, start, anywhere());
        found += !path.empty();
        for (size_t leg = 1; leg < path.size(); ++leg) {
            // Tries about twenty points along each leg; each must have the mesh within a
            // thousandth of a unit. A corner cut through a wall would show up here.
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
    // Twenty walls, open by turns at the right and at the left end, so the way from the first row
    // to the last has to turn round the end of each.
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
        // A failed ASSERT leaves only this lambda, so the loops that call it go on with the next
        // ends.
        ASSERT_EQ(std::vector<Vector2>(kept.begin(), kept.end()), expected) << "ends " << i;
    };
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < ends.size(); ++i) {
            // The second round runs backwards, so the ends asked for last, which are the likeliest
            // to be kept still, come up again first.
            compare(yard, round == 0 ? i : ends.size() - 1 - i);
        }
    }
    ASSERT_GT(Path(*twisting, ends.back().first, ends.back().second).size(), 40u);
    // Asks the other mesh for ends that the yard has just answered, so a way looked up by its ends
    // alone would come from the wrong mesh. The way too long to keep is asked for in between.
    for (size_t i = 0; i < ends.size(); i += 97) {
        compare(twisting, i);
        compare(twisting, ends.size() - 1);
    }
}

// The nearest place is the plain nearest point of the triangle it names, to the bit, and no
// triangle has a nearer one; a point on the mesh stays where it is.
TEST(NavMesh, FindsTheNearestPlaceAsPlainlyWorkedOut) {
    // Looks only at edges that have the point on their outer side. A point inside has none, so
    // best stays infinite and nearest is still the point itself.
    const auto plainNearestIn = [](const NavMesh& mesh, int triangle, Vector2 point) {
        Vector2 nearest = point;
        float best = INFINITY;
        for (int edge = 0; edge < 3; ++edge) {
            const Vector2 from = mesh.Corner(triangle, edge);
            const Vector2 to = mesh.Corner(triangle, edge + 1);
            if (Cross(to - from, point - from) < 0) {
                const Vector2 onEdge = NearestOnSegment(from, to, point);
                if (const float squared = LengthSquared(onEdge - point); squared < best) {
                    best = squared;
                    nearest = onEdge;
                }
            }
        }
        // Within 0.0001 units of the triangle the point counts as on it and is returned unmoved.
        return best <= 1e-8f ? point : nearest;
    };
    Random random(11);
    for (const Vector2& origin : {Vector2(0), Vector2(-3e4f, 7e4f), Vector2(2.5e5f, 1e3f)}) {
        const NavMesh mesh = JitteredMesh(random, origin);
        for (int i = 0; i < 1000; ++i) {
            const Vector2 point =
                origin + (i % 3 == 0
                              ? Vector2(random.Range(-2, 28), random.Range(-2, 28)) / 2.0f
                              : Vector2(random.Range(-1.0f, 14.0f), random.Range(-1.0f, 14.0f)));
            const auto place = mesh.Nearest(point, 10);
            ASSERT_TRUE(place) << i;
            ASSERT_EQ(BitsOf(std::array{place->Point}),
                      BitsOf(std::array{plainNearestIn(mesh, place->Triangle, point)}))
                << i;
            // Goes through all the triangles, so that a nearer one passed over by the mesh's own
            // lookup is found out.
            float nearest = INFINITY;
            for (int triangle = 0; triangle < std::ssize(mesh.Triangles()); ++triangle) {
                nearest =
                    std::min(nearest, LengthSquared(plainNearestIn(mesh, triangle, point) - point));
            }
            ASSERT_EQ(LengthSquared(place->Point - point), nearest) << i;
        }
    }
}

TEST(NavMesh, ReadsItsOwnFileAndRefusesDamagedOnes) {
    const std::string bytes = MeshOf(Yard).ToBytes();
    EXPECT_EQ(NavMesh::FromBytes(bytes).ToBytes(), bytes);
    // Overwrites four bytes with ones and keeps the length, so the file must be refused for what
    // it says and not for its size.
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
        // A ridge 2 high fills column 5 except for the last two rows. It has no side faces, only a
        // jump in height, and that is the cliff.
        const float y = x == 5 && z < 8 ? 2 : 0;
        for (const Vector2& corner : {Vector2(0, 0), {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}}) {
            surface.push_back(FromGround(Vector2(x, z) + corner, y));
        }
    }
    const std::vector<Vector2> path = Path(BakeNavMesh(surface), {2, 2}, {8, 2});
    ASSERT_GE(path.size(), 4u);
    EXPECT_EQ(path.back(), Vector2(8, 2));
    // The way must pass the ridge's end at z = 8 with about 0.3 to spare; the ground's z is the y
    // of a Vector2. A straight way over the ridge would stay at 2.
    EXPECT_NEAR(std::ranges::max(path, {}, &Vector2::y).y, 8.3f, 0.15f);
}

}  // namespace
}  // namespace Platform::Navigation
