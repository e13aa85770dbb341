#pragma once

#include "engine/bridge/hud/GameObjectPoolFixedSize.h"
#include "engine/simulation/ui/UiMessages.h"

namespace QELM::Engine {

class UiManager;
class UiStateSystem;

/// Answers the simulation's one-off messages: it shows what the player earned, and logs the start
/// of each wave.
class UiMessageController {
public:
    explicit UiMessageController(const UiManager& manager);

    /// Clears them afterwards.
    void HandleUiMessages(UiStateSystem& uiState);

private:
    template <typename Message>
    void HandleAll(const UiStateSystem& uiState);

    void Handle(const CallWaveMessage& message);
    void Handle(const UnitDeathMessage& message);
    void Handle(const AddGoldEffectMessage& message);
    void Handle(const WaveStartMessage& message);
    void ShowBonus(Ui::Label& text, int amount, float delay) const;
    void PopUpGold(FP gold, const FVector& position);

    const UiManager& m_manager;
    GameObjectPoolFixedSize<Ui::Label> m_rewardMsgPool;
};

}  // namespace QELM::Engine
