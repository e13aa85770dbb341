/*
 * Turns mouse and touch input into calls on the beam manager, which is looked up once at the start
 * and asked to load the named beams. Without a manager, input is ignored. The mouse works on the
 * unit and clip remembered from frame to frame.
 */
#include "animation/dev/AnimTest.h"

#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace QM_AnimationSystem {
namespace {

namespace Input = Platform::Input;
using Platform::MouseButton;

// Gives nothing when there is no main camera or when no collider lies within 100 units along the
// ray.
std::optional<Vector3> PointUnder(const Platform::Vector2& screenPoint) {
    constexpr float Reach = 100;
    const Platform::Camera* camera = Platform::Camera::Main();
    const auto hit =
        camera ? Platform::CastRay(camera->ScreenPointToRay(screenPoint), Reach) : std::nullopt;
    return hit ? std::optional(hit->Point) : std::nullopt;
}

}  // namespace

void AnimTest::Describe(Platform::FieldTable<AnimTest>& table) {
    table.Field("PrefabNames", &AnimTest::PrefabNames);
}

void AnimTest::OnStart() {
    m_manager = Platform::SceneObject::FindComponent<LineAnimationManager>();
    if (m_manager) {
        m_manager->StartLoadingLevelUnits(PrefabNames);
    } else {
        Log::Error("AnimTest needs a LineAnimationManager in its scene.");
    }
}

void AnimTest::OnUpdate() {
    if (m_manager) {
        ReadMouse();
        ReadTouches();
    }
}

void AnimTest::ReadMouse() {
    if (Input::WentUp(MouseButton::Left)) {
        if (const auto point = PointUnder(Input::MousePosition())) {
            SpawnOneOfEach(*point);
        }
    }
    if (Input::WentUp(MouseButton::Right)) {
        m_manager->PlayClip(m_unitId, m_clipId);
    }
    if (Input::WentUp(MouseButton::Middle)) {
        // The number counts on over later spawns: after clips 1 and 2, a new beam starts with clip
        // 0, but the next middle click asks for 3.
        m_manager->PlayClip(m_unitId, ++m_clipId);
    }
}

void AnimTest::ReadTouches() {
    for (const Platform::Touch& touch : Input::Touches()) {
        if (touch.Phase != Platform::TouchPhase::Began) {
            continue;
        }
        if (const auto point = PointUnder(touch.Position)) {
            // Spawns the type with id 0 only, and does not keep the unit's id, so the mouse
            // buttons stay with the last clicked beam.
            m_manager->SpawnNewUnit(0, 0, *point, Platform::IdentityRotation);
        }
    }
}

void AnimTest::SpawnOneOfEach(const Vector3& position) {
    for (const std::string& name : PrefabNames) {
        m_unitId = m_manager->SpawnNewUnit(name, 0, position, Platform::IdentityRotation);
        m_manager->PlayClip(m_unitId, 0);
    }
}

}  // namespace QM_AnimationSystem
