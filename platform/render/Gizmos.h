#pragma once

#include <span>
#include <vector>

#include "platform/render/Graphics.h"

namespace Platform {

/// Collects the helper shapes that components show in an editor's view, as outlines in world space.
/// Whoever shows them hands Lines() to Graphics::DrawLines.
class Gizmos {
public:
    void DrawLine(const Vector3& from, const Vector3& to);

    /// Joins the points in order, and the last to the first.
    void DrawPolygon(std::span<const Vector3> corners);
    void DrawCube(const Vector3& center, const Vector3& size);
    void DrawMesh(const Mesh& mesh, const Matrix4& matrix);

    const std::vector<LineSegment>& Lines() const { return m_lines; }

    /// For what is drawn from now on.
    Color Tint = Color::White;

private:
    std::vector<LineSegment> m_lines;
};

}  // namespace Platform
