#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/geometry/Color.h"
#include "platform/geometry/Matrix.h"

namespace Platform {

enum class MeshTopology { Triangles, Lines };

/// Vertices and indices. Every channel but the positions is either empty or has one entry a
/// vertex. Triangles face the side from which their corners run clockwise.
struct MeshData {
    std::vector<Vector3> Positions;
    std::vector<Vector3> Normals;
    std::vector<Color> Colors;
    std::vector<Vector2> Uv0;
    std::vector<Vector2> Uv1;

    /// Free channels whose meaning is the shader's: bone indices and weights, clip rectangles.
    std::vector<Vector4> Data0;
    std::vector<Vector4> Data1;

    /// One index list a sub-mesh.
    std::vector<std::vector<uint32_t>> SubMeshes;
    MeshTopology Topology = MeshTopology::Triangles;

    /// The indices of the first sub-mesh, which is added when there is none.
    std::vector<uint32_t>& Indices();
    std::span<const uint32_t> Indices() const;

    /// Empties everything but keeps the memory, for meshes that are refilled every frame.
    void Clear();

    /// Gives each vertex the area-weighted mean normal of the triangles that use it.
    void RecalculateNormals();

    /// Adds one sub-mesh of `other`, moved by `matrix`, to the first sub-mesh of this. A channel
    /// that only one of the two has is filled up with what a shader reads when it is absent.
    void Append(const MeshData& other, const Matrix4& matrix, size_t subMesh = 0);

    /// What keeps the data from being drawn; empty when it is sound.
    std::string FindFault() const;
};

/// Calls `visit` with a pointer to each vertex channel of MeshData, the name under which shaders
/// and mesh files know it, and the value that stands in where a mesh lacks it.
template <typename Visitor>
void ForEachMeshChannel(Visitor&& visit) {
    visit(&MeshData::Positions, "position", Vector3(0, 0, 0));
    visit(&MeshData::Normals, "normal", Vector3(0, 1, 0));
    visit(&MeshData::Colors, "color", Color::White);
    visit(&MeshData::Uv0, "uv0", Vector2(0, 0));
    visit(&MeshData::Uv1, "uv1", Vector2(0, 0));
    visit(&MeshData::Data0, "data0", Vector4(0, 0, 0, 0));
    visit(&MeshData::Data1, "data1", Vector4(0, 0, 0, 0));
}

}  // namespace Platform
