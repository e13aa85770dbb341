#pragma once

#include "game/shell/Names.h"
#include "platform/ui/widgets/Label.h"

namespace QELM::Engine {
class QELMPlayer;
}

namespace QELM::TarnWick {

/// Writes the resolution, and the frames a second of the scene and of the battle's simulation,
/// into the label on or below its object.
class ScreenStats final : public Component {
protected:
    void OnWake() override;
    void OnUpdate() override;

private:
    void CountFrame();
    int SimulationFps() const;

    Handle<Ui::Label> m_text;
    Handle<Engine::QELMPlayer> m_player;
    /// Seconds and frames since the last whole second.
    float m_progress = 0;
    int m_counter = 0;
    int m_fps = 0;
};

}  // namespace QELM::TarnWick
