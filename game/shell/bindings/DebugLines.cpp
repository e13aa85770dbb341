/*
 * Keeps timed lines in one component per scene, which Add creates on first use and which draws
 * them after the scene through a callback set up in OnWake.
 */
#include "game/shell/bindings/DebugLines.h"

#include "platform/core/Settings.h"
#include "platform/core/Time.h"

namespace QELM::TarnWick {

using Platform::SceneObject;
using Platform::Time;

void DebugLines::Add(const Platform::LineSegment& line, float seconds) {
    if (!Platform::IsDevelopmentBuild()) {
        return;
    }
    DebugLines* lines = SceneObject::FindComponent<DebugLines>();
    if (!lines) {
        lines = &SceneObject::Create("DebugLines").AddComponent<DebugLines>();
    }
    // Old lines are removed only when a new one is added, so Draw has to skip expired ones itself.
    // A line added at 10 for 2 seconds is drawn up to and including 12.
    std::erase_if(lines->m_lines, [](const TimedLine& old) { return old.End < Time::Now(); });
    lines->m_lines.push_back({line, Time::Now() + seconds});
}

void DebugLines::OnWake() {
    m_material = Platform::Material::Create("Unlit/CameraLine");
    Platform::Graphics::AfterScene().Add(*this, [this](Platform::Camera&) { Draw(); });
}

void DebugLines::Draw() {
    std::vector<Platform::LineSegment> due;
    for (const TimedLine& timed : m_lines) {
        if (timed.End >= Time::Now()) {
            due.push_back(timed.Line);
        }
    }
    if (!due.empty()) {
        Platform::Graphics::DrawLines(due, *m_material);
    }
}

}  // namespace QELM::TarnWick
