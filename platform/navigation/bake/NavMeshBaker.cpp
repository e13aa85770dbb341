/*
 * Turns a triangle soup into a flat navigation mesh through Recast's stages: height field, compact
 * field, regions, outlines, polygons. Each stage reads what the one before it built, so their
 * order is fixed. Any stage that fails throws, and the owning pointers free what was built so far.
 */
#include "platform/navigation/bake/NavMeshBaker.h"

#include <fmt/format.h>
#include <recastnavigation/Recast.h>

#include <numeric>

#include "platform/core/Errors.h"

namespace Platform::Navigation {
namespace {

constexpr float CellHeight = 0.05f;

/// In cells: how far an outline may stray from the true edge, and the smallest patch kept.
constexpr float OutlineTolerance = 1.1f;
// With the default cell size of 0.125, 64 cells cover one square world unit.
constexpr int SmallestPatch = 64;

// Pairs a Recast object with its own free function, so that it is released on a throw as well.
template <typename Part>
std::unique_ptr<Part, void (*)(Part*)> Own(Part* part, void (*free)(Part*)) {
    return {part, free};
}

void Require(bool succeeded, std::string_view step) {
    if (!succeeded) {
        throw Error(fmt::format("Baking the navigation mesh failed at {}.", step));
    }
}

// The surface must not be empty, as its first point is read at once; the caller checks this.
// Points are read as packed triples of floats.
void Rasterize(rcContext& context, std::span<const Vector3> surface, const BakeSettings& settings,
               rcHeightfield& field) {
    const float* points = &surface[0].x;
    const int pointCount = static_cast<int>(surface.size());
    const int triangleCount = pointCount / 3;
    Vector3 low, high;
    rcCalcBounds(points, pointCount, &low.x, &high.x);
    // The box reaches one walker's height above the highest point of the surface.
    high.y += settings.WalkerHeight;
    int width = 0, depth = 0;
    rcCalcGridSize(&low.x, &high.x, settings.CellSize, &width, &depth);
    Require(rcCreateHeightfield(&context, field, width, depth, &low.x, &high.x, settings.CellSize,
                                CellHeight),
            "the height field");

    // No corners are shared between triangles, so the indices simply count up: 0, 1, 2 is the
    // first triangle and 3, 4, 5 the second.
    std::vector<int> indices(pointCount);
    std::iota(indices.begin(), indices.end(), 0);
    // Marking only touches triangles that are flat enough, so the steep ones keep this null area
    // and count as not walkable.
    std::vector<unsigned char> areas(triangleCount, RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, settings.SteepestSlopeDegrees, points, pointCount,
                            indices.data(), triangleCount, areas.data());
    Require(rcRasterizeTriangles(&context, points, areas.data(), triangleCount, field),
            "the surface");
}

// Recast's vertices are whole cells from the box's low corner. With a corner at -4 and cells of
// 0.125, cell 8 lies at -4 + 8 * 0.125 = -3. The height is dropped.
NavMesh ToNavMesh(const rcPolyMesh& mesh) {
    std::vector<Vector2> vertices;
    for (int i = 0; i < mesh.nverts; ++i) {
        const unsigned short* cell = &mesh.verts[i * 3];
        vertices.emplace_back(mesh.bmin[0] + cell[0] * mesh.cs, mesh.bmin[2] + cell[2] * mesh.cs);
    }
    std::vector<std::array<int, 3>> triangles;
    for (int i = 0; i < mesh.npolys; ++i) {
        // A polygon takes twice `nvp` entries, its corners and then its neighbours, so with three
        // corners the stride is six. Only the corners are read here.
        const unsigned short* corners = &mesh.polys[i * 2 * mesh.nvp];
        triangles.push_back({corners[0], corners[1], corners[2]});
    }
    return NavMesh(std::move(vertices), triangles);
}

}  // namespace

NavMesh BakeNavMesh(std::span<const Vector3> surface, const BakeSettings& settings) {
    Require(surface.size() >= 3, "an empty surface");
    rcContext context(false);
    // Headroom rounds up and the step rounds down, so that rounding favours neither a low ceiling
    // nor a high ledge. The defaults give 20 and 5 cells.
    const int height = CeilToInt(settings.WalkerHeight / CellHeight);
    const int step = FloorToInt(settings.HighestStep / CellHeight);

    const auto field = Own(rcAllocHeightfield(), rcFreeHeightField);
    Rasterize(context, surface, settings, *field);
    rcFilterWalkableLowHeightSpans(&context, height, *field);

    const auto open = Own(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    // Erosion pulls the edges in by the walker's radius, 2 cells by default, before regions are
    // formed, so a path for a point leaves room for the body. The regions are grown from the
    // distance field, which must therefore come first. Regions below 512 cells are merged into
    // neighbours where possible.
    Require(rcBuildCompactHeightfield(&context, height, step, *field, *open) &&
                rcErodeWalkableArea(&context, CeilToInt(settings.WalkerRadius / settings.CellSize),
                                    *open) &&
                rcBuildDistanceField(&context, *open) &&
                rcBuildRegions(&context, *open, 0, SmallestPatch, 8 * SmallestPatch),
            "the walkable regions");

    const auto outlines = Own(rcAllocContourSet(), rcFreeContourSet);
    const auto mesh = Own(rcAllocPolyMesh(), rcFreePolyMesh);
    // The 0 sets no limit on edge length, and the 3 makes every polygon a triangle, which
    // ToNavMesh relies on.
    Require(rcBuildContours(&context, *open, OutlineTolerance, 0, *outlines) &&
                rcBuildPolyMesh(&context, *outlines, 3, *mesh),
            "the outlines");
    Require(mesh->npolys > 0, "a surface with nowhere to stand");
    return ToNavMesh(*mesh);
}

}  // namespace Platform::Navigation
