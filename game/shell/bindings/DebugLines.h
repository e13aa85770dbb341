#pragma once

#include <vector>

#include "platform/render/Graphics.h"
#include "platform/scene/SceneObject.h"

namespace QELM::TarnWick {

/// Lines that scripts draw over the scene, in development builds only. They go with the scene.
class DebugLines : public Platform::Component {
public:
    /// It is drawn in this frame at least.
    static void Add(const Platform::LineSegment& line, float seconds);

protected:
    void OnWake() override;

private:
    void Draw();

    struct TimedLine {
        Platform::LineSegment Line;
        double End = 0;
    };

    std::vector<TimedLine> m_lines;
    std::shared_ptr<Platform::Material> m_material;
};

}  // namespace QELM::TarnWick
