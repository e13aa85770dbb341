/*
 * Rewrites one label on every update with the camera's size, the refresh rate and two frame rates,
 * one counted here from frame times and one read from the simulation's input system. A missing
 * camera, player or world shows as 0.
 */
#include "game/dev/probes/ScreenStats.h"

#include "engine/bridge/player/QELMPlayer.h"
#include "engine/simulation/core/InputSystem.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/services/system/Device.h"

namespace QELM::TarnWick {

void ScreenStats::OnWake() {
    m_player = SceneObject::FindComponent<Engine::QELMPlayer>();
    m_text = Owner().GetComponentInChildren<Ui::Label>();
}

void ScreenStats::OnUpdate() {
    CountFrame();
    const Platform::Camera* camera = Platform::Camera::Main();
    m_text->SetText(
        fmt::format("Resolution: {} x {} @ {}\nMono FPS: {}\nECS  FPS: {}\n",
                    camera ? camera->PixelWidth() : 0, camera ? camera->PixelHeight() : 0,
                    Platform::Device::CurrentResolution().RefreshRate, m_fps, SimulationFps()));
}

void ScreenStats::CountFrame() {
    m_progress += Platform::Time::DeltaTime();
    ++m_counter;
    if (m_progress >= 1) {
        m_fps = std::exchange(m_counter, 0);
        // Keeps the remainder so that the periods do not drift: 0.99 s plus a frame of 0.02 s
        // leaves 0.01 for the next count.
        m_progress -= 1;
    }
}

int ScreenStats::SimulationFps() const {
    const Platform::Ecs::World* world = m_player ? m_player->World() : nullptr;
    return world ? world->GetExistingSystem<Engine::InputSystem>().FPS() : 0;
}

}  // namespace QELM::TarnWick
