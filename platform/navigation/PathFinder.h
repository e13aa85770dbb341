#pragma once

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
    };

    struct Portal {
        Vector2 Left;
        Vector2 Right;
    };

    void Search(const NavMesh& mesh, const NavMesh::Place& start, const NavMesh::Place& goal);
    void Expand(const NavMesh& mesh, int triangle, Vector2 goal);
    void CollectPortals(const NavMesh& mesh, const NavMesh::Place& goal);
    void PullString();

    uint32_t m_search = 0;
    std::vector<Visit> m_visits;
    std::vector<std::pair<float, int>> m_open;
    std::vector<Portal> m_portals;
    std::vector<Vector2> m_corners;
};

}  // namespace Platform::Navigation
