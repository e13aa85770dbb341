#pragma once

#include "engine/presentation/debug/DebugMesh.h"
#include "engine/simulation/hooks/DebugCanvas.h"
#include "platform/scene/SceneObject.h"

namespace QELM::Engine::Presentation {

/// Draws wire shapes over the battle for developers. The static operations, which the simulation
/// reaches as its DebugCanvas, do nothing while the scene has no drawer. Durations are seconds of
/// frame time.
class DebugDrawer final : public Platform::Component {
public:
    /// Of the shapes that take no colour.
    static inline Color DebugDrawColor = Color::Red;
    static constexpr int DebugDrawLineCount = 40;
    static constexpr float DebugDrawLifeTime = 1;

    /// Gives the scene a drawer unless it has one.
    static void EnsureInScene();

    /// The circle has its marker line whatever `spin` says.
    static void DrawCircleWireFrame(const Vector3& center, const Vector3& orientation, float radius,
                                    bool seeThru, bool spin, int lineCount, float duration);
    static void DrawCircleSectorWireFrame(const Vector3& center, float innerRadius,
                                          float outerRadius, const Vector3& orientation,
                                          float openAngleDeg, int lineCount, float duration);
    static void DrawRectangleWireFrame(const Vector3& center, const Vector3& orientation,
                                       float width, float length, float duration);
    static void DrawRectangleWireFrame(const std::array<Vector3, 4>& corners,
                                       const Vector3& orientation, float duration);

    static void DrawCircleWireFrameOneFrame(const Vector3& center, const Vector3& orientation,
                                            float radius, Color color, bool seeThru, int lineCount,
                                            bool dotLine);
    static void DrawSphereWireFrameOneFrame(const Vector3& center, float radius, Color color,
                                            int lineCount, bool dotLine);

    // A route as a line, with a small circle at each of its points.
    static void DrawWaypoint(const Waypoints& lane, float dispersal, float duration);
    static void DrawWaypoint(std::span<const PathfindingWayPoints> path, float duration);

    static void AddMesh(DebugMesh mesh, float lifeTime);

    /// What is waiting to be drawn.
    static std::span<const DebugMesh> Meshes();

protected:
    void OnWake() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    static void AddForOneFrame(DebugMesh mesh);
    void Render();

    static inline DebugDrawer* m_instance = nullptr;

    std::vector<DebugMesh> m_meshes;
    std::shared_ptr<Platform::Material> m_unlitMaterial;
};

}  // namespace QELM::Engine::Presentation
