/*
 * Drains the simulation's queued UI messages once per call, type by type, and turns each into HUD
 * animations or a log entry. Kills and gold effects share one pool of labels placed in the world,
 * while the reward for calling a wave uses two fixed labels of the layout.
 */
#include "engine/bridge/hud/messages/UiMessageController.h"

#include "engine/bridge/hud/UiManager.h"
#include "engine/bridge/hud/ship/ShipStatusUi.h"
#include "engine/common/EventLogger.h"
#include "engine/simulation/ui/UiStateSystem.h"

namespace QELM::Engine {

namespace {

constexpr int GoldPopUpCount = 15;

}  // namespace

UiMessageController::UiMessageController(const UiManager& manager)
    : m_manager(manager), m_rewardMsgPool(*manager.Layout.RewardMessageTemeplate, GoldPopUpCount) {}

template <typename Message>
void UiMessageController::HandleAll(const UiStateSystem& uiState) {
    // The list may be null, which counts as no messages of that type.
    if (const auto* messages = uiState.GetMessages<Message>()) {
        for (const Message& message : *messages) {
            Handle(message);
        }
    }
}

void UiMessageController::HandleUiMessages(UiStateSystem& uiState) {
    HandleAll<CallWaveMessage>(uiState);
    HandleAll<UnitDeathMessage>(uiState);
    HandleAll<AddGoldEffectMessage>(uiState);
    HandleAll<WaveStartMessage>(uiState);
    // This comes last, since the handlers read the lists that it clears; without it the next call
    // would show and log the same messages again.
    uiState.ClearUiMessages();
}

void UiMessageController::Handle(const CallWaveMessage& message) {
    // The mana bonus starts at once and the gold bonus half a second later, so the two do not
    // start together.
    ShowBonus(*m_manager.Layout.WaveRewardGold, message.AddedGold, 0.5f);
    ShowBonus(*m_manager.Layout.WaveRewardMana, message.AddedMane, 0);
}

void UiMessageController::Handle(const UnitDeathMessage& message) {
    PopUpGold(message.Bounty, message.Position.Value);
}

void UiMessageController::Handle(const AddGoldEffectMessage& message) {
    PopUpGold(message.GoldAmount, message.Position.Value);
}

void UiMessageController::Handle(const WaveStartMessage& message) {
    // The ship's health is the percentage that the status display last showed, not one read from
    // the simulation here.
    EventLogger::LogEvent("Wave Start",
                          {{"Wave", message.WaveId},
                           {"Stage", m_manager.CurrentLevel()},
                           {"Ship_Hp", m_manager.ShipStatus().ShipHpPercentage()},
                           {"Type", message.StartByCallWave ? "Call_Wave" : "Auto_Start"}});
}

void UiMessageController::ShowBonus(Ui::Label& text, int amount, float delay) const {
    if (amount >= 1) {
        text.SetText(fmt::format("+{}", amount));
        m_manager.Animations().GetBonus(text.GetTransform(), delay);
    }
}

void UiMessageController::PopUpGold(FP gold, const FVector& position) {
    // The test uses the same whole number that is printed below, so a "+0" never pops up.
    if (gold.AsInt() < 1) {
        return;
    }
    Ui::Label& text = m_rewardMsgPool.GetOne();
    m_manager.PlaceAt(text.GetTransform(), ToVector(position));
    text.SetText(fmt::format("+{}", gold.AsInt()));
    m_manager.Animations().PopupGold(text.GetTransform());
    m_manager.Animations().CollectGold(m_manager.Layout.GoldText->GetTransform());
}

}  // namespace QELM::Engine
