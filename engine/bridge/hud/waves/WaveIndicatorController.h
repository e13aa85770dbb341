#pragma once

#include <vector>

#include "engine/bridge/hud/waves/WaveButton.h"
#include "engine/simulation/ui/BattleFrames.h"

namespace QELM::Engine {

/// The wave counter and, while the next wave can be called, a button for each of its lanes.
class WaveIndicatorController {
public:
    explicit WaveIndicatorController(UiManager& manager);

    void Update(const WaveStatusFrame& frame);

    /// Whether the buttons may show at all, and whether hands point at them.
    bool Show = true;
    bool ShowHelper = false;

private:
    void UpdateCounter(const WaveStatusFrame& frame);
    void UpdateButtons(const WaveStatusFrame& frame);
    void HideButtons(void (WaveButton::*hide)());

    UiManager& m_manager;
    /// The first `m_showCount` are shown.
    std::vector<WaveButton> m_waveButtons;
    size_t m_showCount = 0;
    int m_lastWaveNumber = 0;
    int m_lastWaveCount = 0;
};

}  // namespace QELM::Engine
