/*
 * Collects wire shapes from static calls into the current drawer, ages them on each update and
 * draws them as one batch of lines after the main camera's scene. The simulation reaches the same
 * calls through DebugCanvas::Current, which OnWake points at a forwarding canvas and OnDestroy
 * clears. Each shape is built as a DebugMesh and handed to AddMesh. Timed shapes leave in OnUpdate
 * when their timer runs out, one-frame shapes in Render once their lines are copied.
 */
#include "engine/presentation/debug/DebugDrawer.h"

#include "engine/data/spawning/Waypoints.h"
#include "engine/simulation/hooks/DebugSwitches.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace QELM::Engine::Presentation {
namespace {

namespace Direction = Platform::Direction;

// Holds no state of its own. Each override passes its arguments to the static of the same name, so
// one shared instance serves whichever drawer is current.
class DrawerCanvas final : public DebugCanvas {
    void DrawCircleWireFrame(const Vector3& center, const Vector3& orientation, float radius,
                             bool seeThru, bool spin, int lineCount, float duration) override {
        DebugDrawer::DrawCircleWireFrame(center, orientation, radius, seeThru, spin, lineCount,
                                         duration);
    }

    void DrawCircleSectorWireFrame(const Vector3& center, float innerRadius, float outerRadius,
                                   const Vector3& orientation, float openAngleDeg, int lineCount,
                                   float duration) override {
        DebugDrawer::DrawCircleSectorWireFrame(center, innerRadius, outerRadius, orientation,
                                               openAngleDeg, lineCount, duration);
    }

    void DrawRectangleWireFrame(const Vector3& center, const Vector3& orientation, float width,
                                float length, float duration) override {
        DebugDrawer::DrawRectangleWireFrame(center, orientation, width, length, duration);
    }

    void DrawRectangleWireFrame(const std::array<Vector3, 4>& corners, const Vector3& orientation,
                                float duration) override {
        DebugDrawer::DrawRectangleWireFrame(corners, orientation, duration);
    }

    void DrawCircleWireFrameOneFrame(const Vector3& center, const Vector3& orientation,
                                     float radius, Color color, bool seeThru, int lineCount,
                                     bool dotLine) override {
        DebugDrawer::DrawCircleWireFrameOneFrame(center, orientation, radius, color, seeThru,
                                                 lineCount, dotLine);
    }

    void DrawSphereWireFrameOneFrame(const Vector3& center, float radius, Color color,
                                     int lineCount, bool dotLine) override {
        DebugDrawer::DrawSphereWireFrameOneFrame(center, radius, color, lineCount, dotLine);
    }

    void DrawWaypoint(const Waypoints& lane, float dispersal, float duration) override {
        DebugDrawer::DrawWaypoint(lane, dispersal, duration);
    }

    void DrawWaypoint(std::span<const PathfindingWayPoints> path, float duration) override {
        DebugDrawer::DrawWaypoint(path, duration);
    }
};

// Heading only gives the direction of the circle's spoke. Its length does not matter, as the
// circle normalizes it.
struct RoutePoint {
    Vector3 Position;
    Vector3 Heading;
};

// Puts the whole route into one mesh, so that it expires as a whole. Three points give 2 red lines
// and 3 yellow circles of 40 lines and a spoke each; an empty route gives an empty mesh, which
// AddMesh drops.
void DrawRoute(std::span<const RoutePoint> points, float duration) {
    constexpr float PointRadius = 0.1f;
    DebugMesh mesh;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i + 1 < points.size()) {
            mesh.AddLine(points[i].Position, points[i + 1].Position, Color::Red);
        }
        // Each circle overwrites the mesh's Center and SpinPoint, so one mesh could carry a marker
        // for its last circle only. Spin is off here, and the route has none.
        mesh.CreateCircleWireFrame(points[i].Position, points[i].Heading, PointRadius,
                                   Color::Yellow, false, false, DebugDrawer::DebugDrawLineCount,
                                   false);
    }
    DebugDrawer::AddMesh(std::move(mesh), duration);
}

/// Once round the circle in the mesh's life.
void SweepMarker(DebugMesh& mesh) {
    // The timer counts down, so the angle runs from a full turn to zero. With 3 of 4 seconds left
    // it is 1.5 pi, which puts the marker at Center.z - SpinRadius. The height stays as the circle
    // set it.
    const float angle = mesh.LifeTimer / mesh.LifeTime() * 2 * Platform::Pi;
    mesh.SpinPoint.x = mesh.Center.x + mesh.SpinRadius * std::cos(angle);
    mesh.SpinPoint.z = mesh.Center.z + mesh.SpinRadius * std::sin(angle);
}

}  // namespace

void DebugDrawer::EnsureInScene() {
    // The pointer is not set here but by the new component's OnWake.
    if (m_instance == nullptr) {
        Platform::SceneObject::Create("DebugDrawer").AddComponent<DebugDrawer>();
    }
}

void DebugDrawer::DrawCircleWireFrame(const Vector3& center, const Vector3& orientation,
                                      float radius, bool seeThru, bool /*spin*/, int lineCount,
                                      float duration) {
    DebugMesh mesh;
    mesh.CreateCircleWireFrame(center, orientation, radius, DebugDrawColor, true, seeThru,
                               lineCount, false);
    AddMesh(std::move(mesh), duration);
}

void DebugDrawer::DrawCircleSectorWireFrame(const Vector3& center, float innerRadius,
                                            float outerRadius, const Vector3& orientation,
                                            float openAngleDeg, int lineCount, float duration) {
    DebugMesh mesh;
    mesh.CreateCircleSectorWireFrame(center, innerRadius, outerRadius, orientation, openAngleDeg,
                                     DebugDrawColor, lineCount);
    AddMesh(std::move(mesh), duration);
}

void DebugDrawer::DrawRectangleWireFrame(const Vector3& center, const Vector3& orientation,
                                         float width, float length, float duration) {
    // Normalized so that the half extents below are true lengths. Facing +z with a width of 2 and
    // a length of 4 puts the corners at x ±1 and z ±2 around the centre.
    const Vector3 facing = Platform::Normalized(orientation);
    const Vector3 ahead = facing * (length / 2);
    const Vector3 right = Platform::Cross(Direction::Up, facing) * (width / 2);
    // The corners must go round the edge, here front left, front right, back right and back left,
    // because neighbours in the array are joined by lines.
    DrawRectangleWireFrame({center + ahead - right, center + ahead + right, center - ahead + right,
                            center - ahead - right},
                           facing, duration);
}

void DebugDrawer::DrawRectangleWireFrame(const std::array<Vector3, 4>& corners,
                                         const Vector3& orientation, float duration) {
    DebugMesh mesh;
    mesh.CreateRectangleWireFrame(corners, orientation, DebugDrawColor);
    AddMesh(std::move(mesh), duration);
}

void DebugDrawer::DrawCircleWireFrameOneFrame(const Vector3& center, const Vector3& orientation,
                                              float radius, Color color, bool seeThru,
                                              int lineCount, bool dotLine) {
    DebugMesh mesh;
    mesh.CreateCircleWireFrame(center, orientation, radius, color, true, seeThru, lineCount,
                               dotLine);
    AddForOneFrame(std::move(mesh));
}

void DebugDrawer::DrawSphereWireFrameOneFrame(const Vector3& center, float radius, Color color,
                                              int lineCount, bool dotLine) {
    // One of the sphere's circles is its outline as the main camera sees it. Without a main camera
    // the world's forward direction stands in, so the sphere is still built.
    const Platform::Camera* camera = Platform::Camera::Main();
    const Vector3 look = camera != nullptr ? camera->GetTransform().Forward() : Direction::Forward;
    DebugMesh mesh;
    mesh.CreateSphereWireFrame(center, look, radius, color, lineCount, dotLine);
    AddForOneFrame(std::move(mesh));
}

// Takes the headings from the lane's own orientations, while the overload for paths derives them
// from the points.
void DebugDrawer::DrawWaypoint(const Waypoints& lane, float dispersal, float duration) {
    std::vector<RoutePoint> points;
    for (int i = 0; i < lane.NodeCount(); ++i) {
        const FVector2 at = WaypointExtensions::CalculateWaypointLerpPosition(lane, i, dispersal);
        points.push_back({ToVector(at.x0y()), ToVector(lane.Orientations[i].x0y())});
    }
    DrawRoute(points, duration);
}

void DebugDrawer::DrawWaypoint(std::span<const PathfindingWayPoints> path, float duration) {
    std::vector<RoutePoint> points;
    for (size_t i = 0; i < path.size(); ++i) {
        const Vector3 at = ToVector(path[i].Value);
        const bool isLast = i + 1 == path.size();
        // Each point heads for the next one. The last has no next point, so its spoke stands
        // upright; a path of a single point is one circle with an upright spoke.
        points.push_back({at, isLast ? Direction::Up : ToVector(path[i + 1].Value) - at});
    }
    DrawRoute(points, duration);
}

// The life time is only an upper limit. Render removes the shape at its first drawing, and
// OnUpdate drops it after a second if the main camera has not drawn it by then.
void DebugDrawer::AddForOneFrame(DebugMesh mesh) {
    mesh.RemoveAfterDrawing = true;
    AddMesh(std::move(mesh), DebugDrawLifeTime);
}

void DebugDrawer::AddMesh(DebugMesh mesh, float lifeTime) {
    // A shape that arrives while there is no drawer is discarded, not queued for a later one. An
    // empty mesh, such as a circle of fewer than one line, goes the same way.
    if (m_instance != nullptr && !mesh.Mesh.empty()) {
        mesh.SetLifeTime(lifeTime);
        m_instance->m_meshes.push_back(std::move(mesh));
    }
}

// The span looks into the drawer's own vector, so adding a shape, OnUpdate or Render may
// invalidate it. Use it at once and do not store it.
std::span<const DebugMesh> DebugDrawer::Meshes() {
    return m_instance != nullptr ? m_instance->m_meshes : std::span<const DebugMesh>();
}

void DebugDrawer::OnWake() {
    // Static, because DebugCanvas::Current keeps the address after this call has returned.
    static DrawerCanvas canvas;
    // The drawer that woke last receives all new shapes.
    m_instance = this;
    DebugCanvas::Current = &canvas;
    Platform::Graphics::AfterScene().Add(*this, [this](Platform::Camera& camera) {
        // The shadow camera comes first, and must not use up the one-frame shapes.
        if (&camera == Platform::Camera::Main()) {
            Render();
        }
    });
}

void DebugDrawer::OnDestroy() {
    // Only the current drawer clears the shared pointers. Destroying one that has been replaced
    // leaves its successor reachable.
    if (m_instance == this) {
        m_instance = nullptr;
        DebugCanvas::Current = nullptr;
    }
}

void DebugDrawer::OnUpdate() {
    for (DebugMesh& mesh : m_meshes) {
        mesh.LifeTimer -= Platform::Time::DeltaTime();
        // The marker turns only while this switch is on. Otherwise it rests where it last was, at
        // first along the circle's orientation.
        if (mesh.Spin && DebugSwitches::Current().DrawAllAreaSearch) {
            SweepMarker(mesh);
        }
    }
    // Done after the loop, since erasing inside it would invalidate the iteration.
    std::erase_if(m_meshes, [](const DebugMesh& mesh) { return mesh.LifeTimer <= 0; });
}

void DebugDrawer::Render() {
    std::vector<DebugMesh::Line> lines;
    for (const DebugMesh& mesh : m_meshes) {
        lines.insert(lines.end(), mesh.Mesh.begin(), mesh.Mesh.end());
        if (mesh.Spin) {
            // The marker is added at drawing time because SpinPoint moves, while the lines in Mesh
            // stay as they were built.
            lines.push_back({mesh.Center, mesh.SpinPoint, Color::Yellow});
        }
    }
    // Has to follow the copying of the lines, and comes before the early return and the material
    // check, so that one-frame shapes go even when nothing can be drawn.
    std::erase_if(m_meshes, [](const DebugMesh& mesh) { return mesh.RemoveAfterDrawing; });
    if (lines.empty()) {
        return;
    }

    // Made at the first drawing that has lines, then kept. While the shader is not found the
    // pointer stays null, nothing is drawn, and the next call looks again.
    if (m_unlitMaterial == nullptr) {
        if (auto shader = Platform::Shader::Find("Unlit/CameraLine")) {
            m_unlitMaterial = std::make_shared<Platform::Material>(std::move(shader));
        }
    }
    if (m_unlitMaterial != nullptr) {
        Platform::Graphics::DrawLines(lines, *m_unlitMaterial);
    }
}

}  // namespace QELM::Engine::Presentation
