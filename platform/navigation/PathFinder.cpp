#include "platform/navigation/PathFinder.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace Platform::Navigation {
namespace {

/// The point of an edge that makes the way from `from` to `goal` through it shortest. This is
/// NearestOnSegment(a, b, Lerp(from, goal, share)) for the edge from a to b, with the difference
/// and the divisor that depend on the edge alone taken from the mesh: they are the same floats.
Vector2 BestCrossing(const NavMesh::Edge& edge, Vector2 from, Vector2 goal) {
    const float before = std::abs(Cross(edge.Along, from - edge.From));
    const float after = std::abs(Cross(edge.Along, goal - edge.From));
    const float share = before > 0 ? before / (before + after) : 0;
    const Vector2 aim = Lerp(from, goal, share);
    return edge.From + edge.Along * Clamp01(Dot(aim - edge.From, edge.Along) / edge.SquaredLength);
}

/// An estimate is a sum of distances of finite points, so it is never negative, nor a negative
/// zero, nor NaN, and the bits of such floats are in the order of their values. Keys so made
/// compare as the pairs (estimate, triangle) did, without branches: the heap makes the very moves
/// it made with the pairs, and settles the same triangles in the same order.
uint64_t KeyOf(float estimate, int triangle) {
    return uint64_t{std::bit_cast<uint32_t>(estimate)} << 32 | static_cast<uint32_t>(triangle);
}

int TriangleOf(uint64_t key) {
    return static_cast<int>(key & 0xFFFFFFFF);
}

}  // namespace

std::span<const Vector2> PathFinder::Find(const NavMesh& mesh, Vector2 start, Vector2 goal,
                                          float maxSnapDistance) {
    const auto from = mesh.Nearest(start, maxSnapDistance);
    auto to = SnapGoal(mesh, goal, maxSnapDistance, NavMesh::None);
    if (!from || !to) {
        return {};
    }
    const int island = mesh.Triangles()[from->Triangle].Island;
    if (mesh.Triangles()[to->Triangle].Island != island) {
        // A goal on another island is out of reach; one that is merely nearer to it is not.
        to = to->Point == goal ? std::nullopt : SnapGoal(mesh, goal, maxSnapDistance, island);
        if (!to) {
            return {};
        }
    }

    Search(mesh, *from, *to);
    CollectPortals(mesh, *to);
    m_corners.assign(1, from->Point);
    PullString();
    if (m_corners.size() < 2 || m_corners.back() != to->Point) {
        m_corners.push_back(to->Point);
    }
    return m_corners;
}

std::optional<NavMesh::Place> PathFinder::SnapGoal(const NavMesh& mesh, Vector2 goal,
                                                   float maxSnapDistance, int island) {
    // A snap depends on nothing but the mesh and these bits.
    GoalSnap& kept = m_goals[island != NavMesh::None];
    const std::array<uint32_t, 3> bits{std::bit_cast<uint32_t>(goal.x),
                                       std::bit_cast<uint32_t>(goal.y),
                                       std::bit_cast<uint32_t>(maxSnapDistance)};
    if (kept.Mesh != mesh.Serial() || kept.Bits != bits || kept.Island != island) {
        kept = {mesh.Serial(), bits, island, mesh.Nearest(goal, maxSnapDistance, island)};
    }
    return kept.Place;
}

void PathFinder::Search(const NavMesh& mesh, const NavMesh::Place& start,
                        const NavMesh::Place& goal) {
    if (++m_search == 0 || m_visits.size() != mesh.Triangles().size()) {
        m_visits.assign(mesh.Triangles().size(), {});
        m_search = 1;
    }
    m_visits[start.Triangle] = {.Search = m_search, .Entry = start.Point};
    m_open.assign(1, KeyOf(0.0f, start.Triangle));

    // Both ends are on one island, so the goal turns up before the heap runs dry.
    while (TriangleOf(m_open.front()) != goal.Triangle) {
        std::ranges::pop_heap(m_open, std::greater());
        const int triangle = TriangleOf(m_open.back());
        m_open.pop_back();
        if (!std::exchange(m_visits[triangle].Settled, true)) {
            Expand(mesh, triangle, goal.Point);
        }
    }
}

void PathFinder::Expand(const NavMesh& mesh, int triangle, Vector2 goal) {
    const Visit& here = m_visits[triangle];
    const auto edges = mesh.EdgesOf(triangle);
    for (int edge = 0; edge < 3; ++edge) {
        const int neighbour = edges[edge].Neighbour;
        if (neighbour == NavMesh::None) {
            continue;
        }
        Visit& next = m_visits[neighbour];
        const bool known = next.Search == m_search;
        if (known && next.Settled) {
            continue;
        }
        const Vector2 entry = BestCrossing(edges[edge], here.Entry, goal);
        const float cost = here.Cost + Distance(here.Entry, entry);
        const float estimate = cost + Distance(entry, goal);
        if (!known || estimate < next.Estimate) {
            next = {m_search, false, triangle, edge, entry, cost, estimate};
            m_open.push_back(KeyOf(estimate, neighbour));
            std::ranges::push_heap(m_open, std::greater());
        }
    }
}

void PathFinder::CollectPortals(const NavMesh& mesh, const NavMesh::Place& goal) {
    m_portals.assign(1, {goal.Point, goal.Point});
    // An edge starts at the corner of its number, and the next edge at the corner it ends at.
    for (const Visit* visit = &m_visits[goal.Triangle]; visit->CameFrom != NavMesh::None;
         visit = &m_visits[visit->CameFrom]) {
        const auto edges = mesh.EdgesOf(visit->CameFrom);
        const int crossed = visit->EdgeCrossed;
        m_portals.push_back({edges[crossed == 2 ? 0 : crossed + 1].From, edges[crossed].From});
    }
    std::ranges::reverse(m_portals);
}

// The funnel is the wedge in sight from the last corner through all portals so far. When a portal
// lies wholly to one side of it, the way bends round the point that bounds that side.
void PathFinder::PullString() {
    for (size_t first = 0; first < m_portals.size();) {
        const Vector2 apex = m_corners.back();
        // A portal that the apex lies on hides nothing.
        const Portal& opening = m_portals[first];
        if (LengthSquared(NearestOnSegment(opening.Left, opening.Right, apex) - apex) < 1e-7f) {
            ++first;
            continue;
        }

        size_t left = first, right = first, next = first + 1;
        for (; next < m_portals.size(); ++next) {
            const Vector2 leftSide = m_portals[left].Left - apex;
            const Vector2 rightSide = m_portals[right].Right - apex;
            const Vector2 newLeft = m_portals[next].Left - apex;
            const Vector2 newRight = m_portals[next].Right - apex;
            if (Cross(rightSide, newRight) >= 0) {
                if (Cross(leftSide, newRight) > 0) {
                    m_corners.push_back(m_portals[left].Left);
                    first = left + 1;
                    break;
                }
                right = next;
            }
            if (Cross(leftSide, newLeft) <= 0) {
                if (Cross(m_portals[right].Right - apex, newLeft) < 0) {
                    m_corners.push_back(m_portals[right].Right);
                    first = right + 1;
                    break;
                }
                left = next;
            }
        }
        if (next == m_portals.size()) {
            return;
        }
    }
}

}  // namespace Platform::Navigation
