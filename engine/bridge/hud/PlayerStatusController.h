#pragma once

#include "engine/bridge/hud/HudParts.h"
#include "engine/simulation/ui/BattleFrames.h"

namespace QELM::Engine {

class UiManager;

/// The gold counter with its accounts, and the developer's read-out of the player.
class PlayerStatusController {
public:
    explicit PlayerStatusController(const UiManager& manager);

    void UpdateForPlayerFrame(const PlayerFrame& frame);

    /// -1 until any gold is shown.
    int LastPlayerGold() const { return m_lastPlayerGold.value_or(-1); }
    int GoldUsed() const { return m_goldUsed; }
    int GoldLeft() const { return m_goldEarned - m_goldUsed; }

private:
    void ShowGold(int gold);

    const HudLayout& m_layout;
    std::optional<int> m_lastPlayerGold;
    /// The starting gold counts as earned.
    int m_goldEarned = 0;
    int m_goldUsed = 0;
};

}  // namespace QELM::Engine
