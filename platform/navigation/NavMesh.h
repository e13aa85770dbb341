#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry/BoxTree.h"
#include "platform/geometry/Vector.h"

namespace Platform::Navigation {

/// The walkable ground of a level, as triangles in the ground plane: points are (x, z) in world
/// units. It is already shrunk by a walker's radius, and never changes once made.
class NavMesh {
public:
    static constexpr int None = -1;

    struct Triangle {
        /// Counter-clockwise. Edge i runs from corner i to the next.
        std::array<int, 3> Corners{};
        std::array<int, 3> Neighbours{None, None, None};

        /// Triangles of one island can be walked between.
        int Island = None;
    };

    /// An edge with nothing beyond it. The ground is on the left of From -> To.
    struct Border {
        Vector2 From;
        Vector2 To;
    };

    struct Place {
        Vector2 Point;
        int Triangle = None;
    };

    /// Edge i of a triangle, with the figures that searches and snaps would otherwise work out
    /// from its corners each time they measure it.
    struct Edge {
        Vector2 From;
        Vector2 Along;            ///< To the next corner, the very difference of the two.
        float SquaredLength = 0;  ///< Of Along, but never below 1e-20, so that it can divide.
        int Neighbour = None;
    };

    /// Takes triangles of either winding. Throws a FormatError for an index or a coordinate that
    /// is out of range.
    NavMesh(std::vector<Vector2> vertices, const std::vector<std::array<int, 3>>& triangles);

    /// Reads a "Pathfinding.bytes"; throws a FormatError that says what is wrong with it.
    static NavMesh FromBytes(std::string_view bytes);
    std::string ToBytes() const;

    /// The mesh that battles walk on: a wide open ground until a level sets its own, and again
    /// after it is set to null.
    static const std::shared_ptr<const NavMesh>& Active();
    static void SetActive(std::shared_ptr<const NavMesh> mesh);

    /// The nearest place within `maxDistance`, on the given island if there is one. A point on
    /// the mesh comes back unchanged.
    std::optional<Place> Nearest(Vector2 point, float maxDistance, int island = None) const;

    /// Appends the borders that pass within `distance` of the point.
    void BordersNear(Vector2 point, float distance, std::vector<Border>& found) const;

    const std::vector<Triangle>& Triangles() const { return m_triangles; }
    /// Edge i starts at Corner(triangle, i).
    std::span<const Edge, 3> EdgesOf(int triangle) const {
        return std::span<const Edge, 3>(&m_edges[3 * static_cast<size_t>(triangle)], 3);
    }
    const std::vector<Border>& Borders() const { return m_borders; }

    /// Tells this mesh from every other made in this process, even one that later stands at the
    /// same address, so that what was worked out on it can be kept. A copy, and a mesh moved from
    /// or assigned to, get a number of their own.
    uint64_t Serial() const { return m_serial.Value; }

    /// Corner 3 is corner 0 again, so that edge i always ends at corner i + 1.
    Vector2 Corner(int triangle, int corner) const {
        return m_vertices[m_triangles[triangle].Corners[corner % 3]];
    }

private:
    struct SerialNumber {
        uint64_t Value = Next();
        SerialNumber() = default;
        SerialNumber(const SerialNumber&) {}
        SerialNumber(SerialNumber&& other) noexcept { other.Value = Next(); }
        SerialNumber& operator=(const SerialNumber&) {
            Value = Next();
            return *this;
        }
        SerialNumber& operator=(SerialNumber&& other) noexcept {
            Value = Next();
            other.Value = Next();
            return *this;
        }
        static uint64_t Next();
    };

    void AddTriangle(std::array<int, 3> corners);
    void LinkNeighbours();
    void NumberIslands();
    void BuildIndices();
    Vector2 NearestInTriangle(int triangle, Vector2 point) const;

    std::vector<Vector2> m_vertices;
    std::vector<Triangle> m_triangles;
    std::vector<Edge> m_edges;
    std::vector<Border> m_borders;
    BoxTree m_triangleTree;
    BoxTree m_borderTree;
    SerialNumber m_serial;
};

inline Vector2 NearestOnSegment(Vector2 from, Vector2 to, Vector2 point) {
    const Vector2 edge = to - from;
    return Lerp(from, to, Dot(point - from, edge) / std::max(LengthSquared(edge), 1e-20f));
}

}  // namespace Platform::Navigation
