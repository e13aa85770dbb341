#pragma once

#include <vector>

#include "platform/render/Mesh.h"

namespace WaterMesh {

struct Vertex {
    Platform::Vector3 position{0};
    Platform::Vector2 uv{0};

    /// The ground's height less the surface's: negative under water.
    float depth = 0;

    /// Its index in the finished mesh.
    int id = 0;
    /// It touches a tile that the body covers.
    bool isValid = false;
    bool isUsed = false;
};

/// Stored column by column.
template <typename T>
class Grid {
public:
    Grid() = default;
    Grid(int columns, int rows)
        : m_columns(columns), m_rows(rows), m_cells(static_cast<size_t>(columns) * rows) {}

    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    bool Has(int col, int row) const {
        return col >= 0 && col < m_columns && row >= 0 && row < m_rows;
    }

    T& At(int col, int row) { return m_cells[static_cast<size_t>(col) * m_rows + row]; }
    const T& At(int col, int row) const { return m_cells[static_cast<size_t>(col) * m_rows + row]; }

    auto begin() { return m_cells.begin(); }
    auto end() { return m_cells.end(); }

private:
    int m_columns = 0;
    int m_rows = 0;
    std::vector<T> m_cells;
};

/// Meshes a grid of vertices finely along the shore and coarsely elsewhere, without cracks. Each
/// level of the tree is a grid of half the size of the one below, so a node's children, neighbours
/// and corners follow from its place and it needs to hold only its flags.
class QuadTreeMesh {
public:
    /// The grid must outlive it. `maxTreeDepth` counts the levels above the leaves.
    QuadTreeMesh(Grid<Vertex>& vts, int maxTreeDepth) : m_vts(vts), m_maxTreeDepth(maxTreeDepth) {}

    /// Leaves out what lies on dry land. The colour's alpha falls to 0 at the shore.
    std::shared_ptr<Platform::Mesh> GenerateMesh();

    static Platform::Color ColorAtDepth(float depth);

private:
    using Cell = Platform::Vector2Int;

    struct QuadTreeMeshNode {
        bool IsValid = false;
        bool IsDivide = false;

        /// For the top, left, bottom and right side: it has a vertex in its middle.
        std::array<bool, 4> IsEdge{};
    };

    void BuildLeaves();
    void BuildLevel();
    bool IsDivided(int level, Cell cell) const;

    /// Emits the triangles of a node and of all below it.
    void UpdateMesh(int level, Cell cell);
    Platform::MeshData Finish();

    Grid<Vertex>& m_vts;
    int m_maxTreeDepth;

    /// From the leaves up.
    std::vector<Grid<QuadTreeMeshNode>> m_levels;
    std::vector<std::array<Vertex*, 3>> m_rawTriangleData;
};

}  // namespace WaterMesh
