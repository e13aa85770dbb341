#include "terrain/tiles/EdgeData.h"

#include "terrain/tiles/MeshDataGenerator.h"

namespace TileSystem {

void EdgeData::ReGenerateEdge(int subdivLevel, float tileSize) {
    const Vertex& start = startPoint->vertexData;
    const Vertex& end = endPoint->vertexData;
    ptCount = Platform::CeilToInt(std::abs(start.position.y - end.position.y) * subdivLevel) + 2;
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
