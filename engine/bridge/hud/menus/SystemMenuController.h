#pragma once

#include "engine/bridge/hud/HudParts.h"

namespace QELM::Engine {

class UiManager;

/// The pause button and the fast-forward button, whose child "btn_on" shows while it is on.
class SystemMenuController {
public:
    static constexpr float TurboSpeed = 1.875f;

    explicit SystemMenuController(UiManager& manager);

    void HideFastForwardButton();

private:
    void OnPauseClick();
    void OnSpeedClick();

    UiManager& m_manager;
    Handle<SceneObject> m_speedOn;
    bool m_turbo = false;
};

}  // namespace QELM::Engine
