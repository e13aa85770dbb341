/*
 * Builds a water surface from a grid of vertices, with small triangles along the shoreline and
 * larger ones elsewhere. m_levels[0] holds the cells between vertices, and each further level
 * joins two by two cells of the one below. BuildLeaves marks the cells that the shoreline crosses,
 * BuildLevel passes the marks upwards, UpdateMesh descends from the top and collects triangles,
 * and Finish drops the dry ones and numbers the vertices. The triangles point into m_vts, which
 * must not be resized in between.
 */
#include "terrain/water/QuadTreeMesh.h"

namespace WaterMesh {
namespace {

using Cell = Platform::Vector2Int;

// Each names a node's corner, and the child that has it.
constexpr Cell LeftBottom{0, 0};
constexpr Cell LeftTop{0, 1};
constexpr Cell RightBottom{1, 0};
constexpr Cell RightTop{1, 1};

/// A side runs clockwise.
struct Side {
    Cell From;
    Cell To;
    Cell Outwards;
};

// IsEdge uses the same index as this table. As the sides run clockwise, a triangle of centre, From
// and To is clockwise as well.
constexpr Side Sides[] = {{LeftTop, RightTop, {0, 1}},
                          {LeftBottom, LeftTop, {-1, 0}},
                          {RightBottom, LeftBottom, {0, -1}},
                          {RightTop, RightBottom, {1, 0}}};

constexpr Cell Children[] = {RightTop, LeftTop, LeftBottom, RightBottom};

/// Vertices above this depth count as dry.
constexpr float Waterline = -0.01f;

}  // namespace

std::shared_ptr<Platform::Mesh> QuadTreeMesh::GenerateMesh() {
    m_rawTriangleData.clear();
    m_levels.clear();
    BuildLeaves();
    // The halving rounds down, so the number of cells in each direction has to be a multiple of 2
    // to the power of m_maxTreeDepth for the mesh to cover the whole grid.
    for (int level = 0; level < m_maxTreeDepth; ++level) {
        BuildLevel();
    }
    const int top = static_cast<int>(m_levels.size()) - 1;
    for (int col = 0; col < m_levels[top].Columns(); ++col) {
        for (int row = 0; row < m_levels[top].Rows(); ++row) {
            UpdateMesh(top, {col, row});
        }
    }
    return std::make_shared<Platform::Mesh>(Finish());
}

// Depth is negative under water. At -1 the grey is 0.75 and the alpha 1; at -0.2 they are 0.55 and
// 0.3.
Platform::Color QuadTreeMesh::ColorAtDepth(float depth) {
    const float grey = (2 - depth) * 0.25f;
    return {grey, grey, grey, depth > -0.1f ? 0 : depth > -0.3f ? 0.3f : 1};
}

void QuadTreeMesh::BuildLeaves() {
    auto& leaves =
        m_levels.emplace_back(std::max(m_vts.Columns() - 1, 0), std::max(m_vts.Rows() - 1, 0));
    for (int col = 0; col < leaves.Columns(); ++col) {
        for (int row = 0; row < leaves.Rows(); ++row) {
            bool isValid = true;
            float lowest = INFINITY;
            float highest = -INFINITY;
            for (const Cell& corner : Children) {
                const Vertex& vertex = m_vts.At(col + corner.x, row + corner.y);
                isValid &= vertex.isValid;
                lowest = std::min(lowest, vertex.depth);
                highest = std::max(highest, vertex.depth);
            }
            // Depths of both signs have a product below 0: -0.5 and 0.2 mark the cell, -0.5 and
            // -0.2 do not. A corner at exactly 0 marks it too.
            leaves.At(col, row) = {isValid, isValid && lowest * highest <= 0};
        }
    }
}

bool QuadTreeMesh::IsDivided(int level, Cell cell) const {
    return m_levels[level].Has(cell.x, cell.y) && m_levels[level].At(cell.x, cell.y).IsDivide;
}

void QuadTreeMesh::BuildLevel() {
    const int below = static_cast<int>(m_levels.size()) - 1;
    Grid<QuadTreeMeshNode> nodes(m_levels[below].Columns() / 2, m_levels[below].Rows() / 2);
    for (int col = 0; col < nodes.Columns(); ++col) {
        for (int row = 0; row < nodes.Rows(); ++row) {
            QuadTreeMeshNode& node = nodes.At(col, row);
            const Cell first = Cell(col, row) * 2;
            for (const Cell& child : Children) {
                node.IsValid |= m_levels[below].At(first.x + child.x, first.y + child.y).IsValid;
            }
            // A side is split when a child on it, or one facing it from the neighbour, is divided.
            for (size_t i = 0; i < std::size(Sides); ++i) {
                const auto [from, to, outwards] = Sides[i];
                const bool hasNeighbour = nodes.Has(col + outwards.x, row + outwards.y);
                // Both nodes at a shared side test the same four children, so they split it alike
                // and no crack opens between them.
                for (const Cell& child : {first + from, first + to}) {
                    node.IsEdge[i] |= IsDivided(below, child) ||
                                      (hasNeighbour && IsDivided(below, child + outwards));
                }
                // Each child lies on two sides, so one divided child is enough to divide the node.
                node.IsDivide |= node.IsEdge[i];
            }
        }
    }
    m_levels.push_back(std::move(nodes));
}

void QuadTreeMesh::UpdateMesh(int level, Cell cell) {
    const QuadTreeMeshNode& node = m_levels[level].At(cell.x, cell.y);
    if (!node.IsValid) {
        return;
    }
    // The vertex halfway between two corners, which may be one and the same.
    const auto between = [&](Cell a, Cell b) {
        // At level 2, cell 1, 0 spans vertices 4 to 8 by 0 to 4. LeftBottom and RightTop give 3,
        // 1, which times 4 / 2 is the centre 6, 2.
        const Cell at = (cell * 2 + a + b) * (1 << level) / 2;
        return &m_vts.At(at.x, at.y);
    };
    const auto corner = [&](Cell which) { return between(which, which); };
    // A cell of level 0 has no vertex at its centre and no level below it, so it must end here
    // even when it is marked.
    if (level == 0 || !node.IsDivide) {
        m_rawTriangleData.push_back({corner(RightBottom), corner(LeftTop), corner(RightTop)});
        m_rawTriangleData.push_back({corner(LeftTop), corner(RightBottom), corner(LeftBottom)});
        return;
    }

    Vertex* const center = between(LeftBottom, RightTop);
    const auto isDivided = [&](Cell child) { return IsDivided(level - 1, cell * 2 + child); };
    for (size_t i = 0; i < std::size(Sides); ++i) {
        if (!node.IsEdge[i]) {
            m_rawTriangleData.push_back({center, corner(Sides[i].From), corner(Sides[i].To)});
        }
    }
    // A split side gives two halves, and a half is left out where its child is divided, since that
    // child fills the quarter itself. With only RightTop divided and no divided neighbours, four
    // triangles surround it: two for whole sides and two halves.
    for (size_t i = 0; i < std::size(Sides); ++i) {
        const auto [from, to, outwards] = Sides[i];
        if (node.IsEdge[i] && !isDivided(to)) {
            m_rawTriangleData.push_back({center, between(from, to), corner(to)});
        }
        if (node.IsEdge[i] && !isDivided(from)) {
            m_rawTriangleData.push_back({center, corner(from), between(from, to)});
        }
    }
    for (const Cell& child : Children) {
        if (isDivided(child)) {
            UpdateMesh(level - 1, cell * 2 + child);
        }
    }
}

Platform::MeshData QuadTreeMesh::Finish() {
    std::erase_if(m_rawTriangleData, [](const auto& triangle) {
        return std::ranges::all_of(triangle, [](const Vertex* v) { return v->depth > Waterline; });
    });
    // Dry triangles are gone by now, so vertices that only they used are not marked and stay out
    // of the mesh.
    for (const auto& triangle : m_rawTriangleData) {
        for (Vertex* vertex : triangle) {
            vertex->isUsed = true;
        }
    }
    Platform::MeshData mesh;
    for (Vertex& vertex : m_vts) {
        if (vertex.isUsed && vertex.isValid) {
            vertex.id = static_cast<int>(mesh.Positions.size());
            mesh.Positions.push_back(vertex.position);
            mesh.Normals.push_back(Platform::Direction::Up);
            mesh.Uv0.push_back(vertex.uv);
            mesh.Colors.push_back(ColorAtDepth(vertex.depth));
        }
    }
    std::vector<uint32_t>& indices = mesh.Indices();
    for (const auto& triangle : m_rawTriangleData) {
        for (const Vertex* vertex : triangle) {
            indices.push_back(vertex->id);
        }
    }
    return mesh;
}

}  // namespace WaterMesh
