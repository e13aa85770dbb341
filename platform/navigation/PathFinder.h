#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "platform/navigation/NavMesh.h"

namespace Platform::Navigation {

/// Finds ways across a navigation mesh. It keeps its working memory, so that once it has warmed
/// up a search allocates nothing.
class PathFinder {
public:
    /// The corners of a short way, both ends included, so two points or more; valid until the
    /// next search. An end off the mesh moves to the nearest place within `maxSnapDistance` (the
    /// goal to the nearest that can be reached); an end on it comes back unchanged. Empty when
    /// there is no way.
    std::span<const Vector2> Find(const NavMesh& mesh, Vector2 start, Vector2 goal,
                                  float maxSnapDistance);

private:
    /// What the search numbered `Search` knows of a triangle.
    struct Visit {
        uint32_t Search = 0;
        bool Settled = false;
        int CameFrom = NavMesh::None;
        int EdgeCrossed = 0;  ///< Of CameFrom.
        Vector2 Entry;
        float Cost = 0;
        /// Cost + Distance(Entry, goal), the key it was queued with: the goal is the same all
        /// search long, so this is the very sum that working it out again would give.
        float Estimate = 0;
    };

    /// Where a goal snapped to, on which mesh and island (None for any). Units by the thousand
    /// head for one goal, mostly off the mesh, and are found ways one after another.
    struct GoalSnap {
        uint64_t Mesh = 0;
        std::array<uint32_t, 3> Bits{};  ///< Of the goal and of the snap distance.
        int Island = NavMesh::None;
        std::optional<NavMesh::Place> Place;
    };

    struct Portal {
        Vector2 Left;
        Vector2 Right;
    };

    std::optional<NavMesh::Place> SnapGoal(const NavMesh& mesh, Vector2 goal, float maxSnapDistance,
                                           int island);
    void Search(const NavMesh& mesh, const NavMesh::Place& start, const NavMesh::Place& goal);
    void Expand(const NavMesh& mesh, int triangle, Vector2 goal);
    void CollectPortals(const NavMesh& mesh, const NavMesh::Place& goal);
    void PullString();

    /// The last snap to any island, and the last to a given one.
    std::array<GoalSnap, 2> m_goals;
    uint32_t m_search = 0;
    std::vector<Visit> m_visits;
    /// The heap of open triangles, least estimate first.
    std::vector<uint64_t> m_open;
    std::vector<Portal> m_portals;
    std::vector<Vector2> m_corners;
};

}  // namespace Platform::Navigation
