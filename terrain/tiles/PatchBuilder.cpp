/*
 * Lays out a sloping tile as one vertex list: the four corners, the vertices of the west, north,
 * east and south edges, then a square grid. Triangles are indices into that list, so its order
 * must match the start ids and the chains built from it. GenerateCellData shapes the grid,
 * TrisFromTwoEdge stitches its four outer sides to the edges, and TrisFromInnerCells fills the
 * middle. Last, the normals of the grid alone are worked out anew from the finished triangles.
 */
#include "terrain/tiles/PatchBuilder.h"

#include <climits>
#include <cstdint>

#include "terrain/tiles/MeshDataGenerator.h"

namespace TileSystem::PatchBuilder {
namespace {

// The values double as the indices of the first four vertices in Build, so the two orders must
// change together.
enum Corner { SouthWest, NorthWest, NorthEast, SouthEast };

using Chain = std::vector<int>;

/// Appends an edge's own vertices, and returns the chain from corner to corner through them.
Chain AddEdge(const EdgeData& edge, Corner from, Corner to, std::vector<Vertex>& vertices,
              int& startId) {
    // Taken before anything is appended, so an edge without vertices of its own gets the same
    // start id as whatever follows it.
    startId = static_cast<int>(vertices.size());
    Chain chain{from};
    for (const Vertex& vertex : edge.vertices) {
        chain.push_back(static_cast<int>(vertices.size()));
        vertices.push_back(vertex);
    }
    chain.push_back(to);
    return chain;
}

Chain Run(int first, int stride, int count) {
    Chain chain;
    for (int i = 0; i < count; ++i) {
        chain.push_back(first + i * stride);
    }
    return chain;
}

// Twice the cells would not do for a steeper tile, so the count grows with the largest height step
// along a side: a step of 2 at level 3 gives 3 * 2 + 2 = 8. The step is cut to a whole number
// first. The result is at least 2, which leaves the grid at least one vertex.
int CellsPerSide(const TileInfo& key, int subdivLevel) {
    const float step = std::max({std::abs(key.c0 - key.c3), std::abs(key.c2 - key.c1),
                                 std::abs(key.c3 - key.c2), std::abs(key.c0 - key.c1)});
    // Wide, since a wild height and level could overflow an int.
    const int64_t cells = int64_t{std::max(subdivLevel, 0)} * Platform::TruncateToInt(step);
    return static_cast<int>(std::min<int64_t>(cells, INT_MAX - 2)) + 2;
}

// Needs a chain of at least two, or the unsigned size would wrap. TrisFromTwoEdge calls it with
// three or more, so something is left.
std::span<const int> WithoutEnds(std::span<const int> chain) {
    return chain.subspan(1, chain.size() - 2);
}

}  // namespace

SharedPatch Build(const Rim& rim, const Shaping& shaping, const TileInfo& key,
                  const Vector3& origin) {
    const auto patch = std::make_shared<MeshPatch>();
    // Both side edges run northwards, so their start points are the southern corners and their end
    // points the northern ones.
    std::vector<Vertex> vertices{rim.West.startPoint->vertexData, rim.West.endPoint->vertexData,
                                 rim.East.endPoint->vertexData, rim.East.startPoint->vertexData};
    const Chain west = AddEdge(rim.West, SouthWest, NorthWest, vertices, patch->leftEdgeStartId);
    const Chain north = AddEdge(rim.North, NorthWest, NorthEast, vertices, patch->topEdgeStartId);
    const Chain east = AddEdge(rim.East, SouthEast, NorthEast, vertices, patch->rightEdgeStartId);
    const Chain south =
        AddEdge(rim.South, SouthWest, SouthEast, vertices, patch->bottomEdgeStartId);

    const int cells = CellsPerSide(key, shaping.SubdivLevel);
    const int first = patch->innerPtStartId = static_cast<int>(vertices.size());
    const std::vector<Vertex> grid =
        GenerateCellData(vertices[SouthWest], vertices[NorthWest], vertices[SouthEast],
                         vertices[NorthEast], cells, cells, shaping, key.reverseInner);
    vertices.insert(vertices.end(), grid.begin(), grid.end());

    const int side = cells - 1;
    // Grid rows start at the east, so the north and south runs step backwards to go from west to
    // east like their edges. With `first` 10 and `side` 3 the north run is 18, 17, 16 and the west
    // run 12, 15, 18. `dir` is false where the grid lies to the right of the running direction and
    // true where it lies to the left, which turns all four strips the same way up.
    TrisFromTwoEdge(Run(first + side * side - 1, -1, side), north, false, patch->tris);
    TrisFromTwoEdge(Run(first + side - 1, -1, side), south, true, patch->tris);
    TrisFromTwoEdge(Run(first, side, side), east, true, patch->tris);
    TrisFromTwoEdge(Run(first + side - 1, side, side), west, false, patch->tris);
    TrisFromInnerCells(first, side, side, std::abs(key.c0 - key.c2) > 0.5f, patch->tris);

    for (const Vertex& vertex : vertices) {
        patch->points.push_back(vertex.position - origin);
        patch->normals.push_back(vertex.normal);
    }
    // Starting at `first` keeps the rim's normals as the edges gave them; faces that touch the rim
    // still count towards the grid's.
    ReCalculateNormal(patch->tris, patch->points, first, patch->normals);
    return patch;
}

std::vector<Vertex> GenerateCellData(const Vertex& p0, const Vertex& p1, const Vertex& p2,
                                     const Vertex& p3, int height, int width,
                                     const Shaping& shaping, bool reverseInner) {
    const auto between = [&](const Vertex& from, const Vertex& to, int step, int steps) {
        using MeshDataGenerator::GetVertexFromSpline;
        const float t = static_cast<float>(step) / steps;
        // 1 at either end and 0 halfway, so the ends follow the outer profile alone and the middle
        // the inner one alone. At t = 0.25 it is 0.5 to the power 1.2, about 0.44, and the inner
        // profile weighs 0.56.
        const float nearnessToRim = std::pow(std::abs(t - 0.5f) * 2, 1.2f);
        return Vertex::Lerp(
            GetVertexFromSpline(from, to, t, shaping.Outer, shaping.TileSize, false),
            GetVertexFromSpline(from, to, t, shaping.Inner, shaping.TileSize, reverseInner),
            1 - nearnessToRim);
    };

    std::vector<Vertex> grid;
    // Steps 0 and `height` lie on the rim, whose vertices come from the edges, so the grid holds
    // (height - 1) * (width - 1) vertices.
    for (int row = 1; row < height; ++row) {
        const Vertex west = between(p0, p1, row, height);
        const Vertex east = between(p2, p3, row, height);
        for (int col = 1; col < width; ++col) {
            grid.push_back(between(east, west, col, width));
        }
    }
    // Sweeping by rows alone would favour one axis, so the result is averaged with a sweep by
    // columns.
    for (int col = 1; col < width; ++col) {
        const Vertex south = between(p2, p0, col, width);
        const Vertex north = between(p3, p1, col, width);
        for (int row = 1; row < height; ++row) {
            const Vertex other = between(south, north, row, height);
            // Finds the vertex that the sweep by rows stored for this row and column: with width
            // 4, row 2 and column 3 give 1 * 3 + 2 = 5. This sweep must therefore also count its
            // columns from the east.
            Vertex& vertex = grid[(row - 1) * (width - 1) + col - 1];
            vertex.position = (vertex.position + other.position) * 0.5f;
            vertex.normal = Normalized(vertex.normal + other.normal);
        }
    }
    return grid;
}

// Works from both ends of the strip towards its middle. For 2 inner and 4 outer indices it adds a
// triangle at each end, then two for the square that is left. The chains may differ in length; an
// empty one adds nothing.
void TrisFromTwoEdge(std::span<const int> inner, std::span<const int> outer, bool dir,
                     std::vector<int>& tris) {
    const auto add = [&](int a, int b, int c) {
        tris.insert(tris.end(), {a, dir ? c : b, dir ? b : c});
    };
    const size_t n = inner.size();
    const size_t m = outer.size();
    if (n == 0 || m == 0) {
        return;
    }
    // A single vertex is joined to each segment of the other chain as a fan.
    if (n == 1) {
        for (size_t k = 0; k + 1 < m; ++k) {
            add(inner[0], outer[k], outer[k + 1]);
        }
    } else if (m == 2 && n == 2) {
        // Trading the chains reverses the winding of both triangles, as `dir` does in `add`.
        const std::span<const int> a = dir ? inner : outer;
        const std::span<const int> b = dir ? outer : inner;
        tris.insert(tris.end(), {a[0], a[1], b[1], a[0], b[1], b[0]});
    } else if (m <= 2) {
        // Puts the shorter chain inside. Trading sides turns the winding round, so `dir` is
        // negated, here and below.
        TrisFromTwoEdge(outer, inner, !dir, tris);
    } else {
        // Close both ends of the strip, then go on with its middle.
        add(inner[0], outer[0], outer[1]);
        add(inner[n - 1], outer[m - 2], outer[m - 1]);
        if (n == 2) {
            TrisFromTwoEdge(inner, WithoutEnds(outer), dir, tris);
        } else {
            // The chains change places at each level, so that both are used up evenly and the
            // triangles stay balanced.
            TrisFromTwoEdge(WithoutEnds(outer), inner, !dir, tris);
        }
    }
}

void TrisFromInnerCells(int startIndex, int width, int height, bool dir, std::vector<int>& tris) {
    for (int row = 0; row + 1 < height; ++row) {
        for (int col = 0; col + 1 < width; ++col) {
            const int a0 = startIndex + row * width + col;
            const int a1 = a0 + 1;
            const int b0 = a0 + width;
            const int b1 = b0 + 1;
            // From index 10 with width 3, the first cell gives 10, 11, 14 and 14, 13, 10 when
            // `dir` is true, and 10, 11, 13 and 14, 13, 11 when it is false. The winding is the
            // same in both.
            tris.insert(tris.end(), {a0, a1, dir ? b1 : b0, b1, b0, dir ? a0 : a1});
        }
    }
}

void ReCalculateNormal(std::span<const int> tris, std::span<const Vector3> points, int startID,
                       std::span<Vector3> normals) {
    const std::span<Vector3> replaced = normals.subspan(startID);
    // The faces are added up in place, so the old normals have to go first.
    std::ranges::fill(replaced, Vector3(0));
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vector3& a = points[tris[i]];
        // Brought to unit length so that a large face counts no more than a small one.
        const Vector3 face = Normalized(Cross(points[tris[i + 1]] - a, points[tris[i + 2]] - a));
        for (const int corner : tris.subspan(i, 3)) {
            if (corner >= startID) {
                normals[corner] += face;
            }
        }
    }
    for (Vector3& normal : replaced) {
        normal = Normalized(normal);
    }
}

void MeshReCalculateNormal(std::span<const int> tris, std::span<const Vector3> vertices,
                           int startID, std::span<Vector3> normals) {
    // Computes all the normals on a scratch mesh, then copies those from `startID` on, so
    // `normals` needs an entry for each vertex.
    Platform::MeshData mesh;
    mesh.Positions.assign(vertices.begin(), vertices.end());
    mesh.Indices().assign(tris.begin(), tris.end());
    mesh.RecalculateNormals();
    std::copy(mesh.Normals.begin() + startID, mesh.Normals.end(), normals.begin() + startID);
}

}  // namespace TileSystem::PatchBuilder
