/*
 * Drives the wave counter and the lane buttons from each wave frame. While a wave can be called
 * and Show is set, buttons are made as needed, shown once, and then pointed and filled anew with
 * every frame. Otherwise the shown ones are hidden, at once or with an animation, and kept for
 * reuse.
 */
#include "engine/bridge/hud/waves/WaveIndicatorController.h"

#include "engine/bridge/hud/UiManager.h"

namespace QELM::Engine {

namespace {

/// A call within this many seconds of the countdown's start earns the whole bonus.
constexpr float FullBonusSeconds = 4;

bool CanBeCalled(SpawnStatus status) {
    return status == SpawnStatus::NotStarted || status == SpawnStatus::CountDown;
}

}  // namespace

WaveIndicatorController::WaveIndicatorController(UiManager& manager) : m_manager(manager) {
    manager.Layout.WaveButtonTemplate->SetActive(false);
    manager.Layout.WaveHelperTemplate->SetActive(false);
    manager.Layout.WaveText->SetText("0/0");
}

void WaveIndicatorController::Update(const WaveStatusFrame& frame) {
    UpdateCounter(frame);
    if (CanBeCalled(frame.Status) && Show) {
        UpdateButtons(frame);
    } else if (CanBeCalled(frame.Status) || frame.Status == SpawnStatus::Delay) {
        HideButtons(&WaveButton::HideAtOnce);
    } else {
        HideButtons(&WaveButton::Hide);
    }
}

void WaveIndicatorController::UpdateCounter(const WaveStatusFrame& frame) {
    const bool isWaiting = CanBeCalled(frame.Status) || frame.Status == SpawnStatus::Delay;
    // While waiting, CurrentWave is the wave still to come: 3 of 10 in the countdown reads "2/10",
    // and "3/10" once it spawns.
    const int begun = frame.CurrentWave - (isWaiting ? 1 : 0);
    if (begun != m_lastWaveNumber || frame.TotalWave != m_lastWaveCount) {
        m_lastWaveNumber = begun;
        m_lastWaveCount = frame.TotalWave;
        m_manager.Layout.WaveText->SetText(fmt::format("{}/{}", begun, frame.TotalWave));
    }
}

void WaveIndicatorController::UpdateButtons(const WaveStatusFrame& frame) {
    const std::vector<WaveIndicator>& indicators = *frame.WaveIndicators;
    while (m_waveButtons.size() < indicators.size()) {
        m_waveButtons.emplace_back(m_manager);
    }
    // Only buttons not yet shown get here, so the animation does not start again with each frame.
    // HasFlyer is read at this moment only.
    for (; m_showCount < indicators.size(); ++m_showCount) {
        m_waveButtons[m_showCount].Show(indicators[m_showCount].HasFlyer);
    }

    const bool isTimed = frame.Status == SpawnStatus::CountDown && frame.TotalTime > 0;
    const float green = isTimed ? frame.RemainingTime / frame.TotalTime : 1;
    // With 20 seconds in total, red stays at 0.8 while green falls from 1 to 0.8 in the first 4
    // seconds; from then on both shrink together. Without a countdown both are full, which also
    // avoids dividing by a total of 0.
    const float red = isTimed ? std::min(green, 1 - FullBonusSeconds / frame.TotalTime) : 1;
    for (size_t i = 0; i < indicators.size(); ++i) {
        m_waveButtons[i].PointAt(indicators[i].Position);
        m_waveButtons[i].SetFills(green, red);
        m_waveButtons[i].ShowHelper(ShowHelper);
    }
}

void WaveIndicatorController::HideButtons(void (WaveButton::*hide)()) {
    for (size_t i = 0; i < m_showCount; ++i) {
        (m_waveButtons[i].*hide)();
    }
    // Makes further calls do nothing, and lets UpdateButtons show every button afresh next time.
    m_showCount = 0;
}

}  // namespace QELM::Engine
