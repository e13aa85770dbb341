/*
 * Breaks each shape down into line segments that take the Tint of the moment, and appends them to
 * one list.
 */
#include "platform/render/Gizmos.h"

namespace Platform {

void Gizmos::DrawLine(const Vector3& from, const Vector3& to) {
    m_lines.push_back({from, to, Tint});
}

void Gizmos::DrawPolygon(std::span<const Vector3> corners) {
    for (size_t i = 0; i < corners.size(); ++i) {
        // The remainder leads the last corner back to the first.
        DrawLine(corners[i], corners[(i + 1) % corners.size()]);
    }
}

void Gizmos::DrawCube(const Vector3& center, const Vector3& size) {
    const auto corner = [&](int bits) {
        // Each of the three low bits picks a side on one axis: 5 is binary 101, which gives
        // offsets of +0.5, -0.5 and +0.5 times the size.
        return center + size * (Vector3(bits & 1, bits >> 1 & 1, bits >> 2) - 0.5f);
    };
    for (int bits = 0; bits < 8; ++bits) {
        for (const int axis : {1, 2, 4}) {
            // Draws an edge only from its end with the bit clear, so each of the 12 appears once.
            if ((bits & axis) == 0) {
                DrawLine(corner(bits), corner(bits | axis));
            }
        }
    }
}

void Gizmos::DrawMesh(const Mesh& mesh, const Matrix4& matrix) {
    const MeshData& data = mesh.Data();
    for (const std::vector<uint32_t>& indices : data.SubMeshes) {
        const auto corner = [&](size_t i) {
            return TransformPoint(matrix, data.Positions.at(indices[i]));
        };
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vector3 triangle[] = {corner(i), corner(i + 1), corner(i + 2)};
            DrawPolygon(triangle);
        }
    }
}

}  // namespace Platform
