/*
 * Takes one player frame at a time, refreshes the developer's text while its panel is active, and
 * updates the gold counter when the amount differs from the last one. Each difference is booked as
 * earned or used, and the header's getters read those books.
 */
#include "engine/bridge/hud/PlayerStatusController.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/bridge/hud/UiManager.h"
#include "engine/data/actors/ActorInfo.h"
#include "platform/core/Text.h"

namespace QELM::Engine {

namespace {

std::string ReadOut(const PlayerFrame& frame) {
    std::string text = fmt::format(
        "Player gold: {},\n GameTime: {}\nTimeScale: {}\nMouse position: {}, {}\nWave: {}/{}\n",
        frame.PlayerGold, Platform::Text::FromFloat(frame.GameTime, "0.0"),
        Platform::Text::FromFloat(frame.TimeScale), frame.MousePosition.x.ToString("0.00"),
        frame.MousePosition.z.ToString("0.00"), frame.CurrentWave, frame.TotalWave);
    if (frame.HitActors) {
        for (const ActorInfo* actor : *frame.HitActors) {
            text += actor->ActorName + "\n";
        }
    }
    return text;
}

}  // namespace

PlayerStatusController::PlayerStatusController(const UiManager& manager)
    : m_layout(manager.Layout) {}

void PlayerStatusController::UpdateForPlayerFrame(const PlayerFrame& frame) {
    if (m_layout.PlayerStatusUi && m_layout.PlayerStatusUi->ActiveInHierarchy()) {
        FirstPartOf<Ui::Label>(*m_layout.PlayerStatusUi).SetText(ReadOut(frame));
    }
    // The empty optional differs from any number, so the first frame is shown even when the gold
    // is 0.
    if (m_lastPlayerGold != frame.PlayerGold) {
        ShowGold(frame.PlayerGold);
    }
}

void PlayerStatusController::ShowGold(int gold) {
    m_layout.GoldText->SetText(std::to_string(gold));
    // A script may set any gold at all: the books stop at the top of an int rather than overflow.
    const int64_t change = int64_t{gold} - m_lastPlayerGold.value_or(0);
    // Amounts of 100, 70 and 90 book 100 earned, 30 used and 20 more earned: 120 - 30 leaves 90.
    int& book = change < 0 ? m_goldUsed : m_goldEarned;
    book = static_cast<int>(std::min<int64_t>(book + std::abs(change), INT_MAX));
    // Stored last, because the change above is measured against the previous amount.
    m_lastPlayerGold = gold;
}

}  // namespace QELM::Engine
