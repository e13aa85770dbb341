#include "terrain/tiles/EdgeData.h"

#include <climits>

#include "terrain/tiles/MeshDataGenerator.h"

namespace TileSystem {

void EdgeData::ReGenerateEdge(int subdivLevel, float tileSize) {
    const Vertex& start = startPoint->vertexData;
    const Vertex& end = endPoint->vertexData;
    // The files and descriptions that reach here keep a side to a few hundred points; this only
    // keeps a wild height from overflowing the count.
    const int samples = Platform::CeilToInt(std::abs(start.position.y - end.position.y) *
                                            static_cast<float>(subdivLevel));
    ptCount = std::min(samples, INT_MAX - 2) + 2;
    vertices.clear();
    if (ptCount > 2 && !spline) {
        throw Platform::NullReferenceError("A sloping tile edge has no profile spline.");
    }
    for (int i = 1; i < ptCount - 1; ++i) {
        const float t = static_cast<float>(i) / (ptCount - 1);
        vertices.push_back(
            MeshDataGenerator::GetVertexFromSpline(start, end, t, *spline, tileSize, false));
    }
}

}  // namespace TileSystem
