/*
 * Turns keys, debug switches and requested speeds into one time scale. Each update lets the keys
 * change the stored state first, then multiplies the base speed by the debug factor, or gives 0
 * while either pause holds.
 */
#include "engine/simulation/core/TimeScaleManager.h"

#include <utility>

#include "engine/simulation/core/Keys.h"
#include "engine/simulation/hooks/DebugSwitches.h"

namespace QELM::Engine {

namespace {

bool Flipped(bool& lastSeen, bool now) {
    return std::exchange(lastSeen, now) != now;
}

}  // namespace

void TimeScaleManager::Update() {
    ReadSpeedKeys();
    ReadPauseKeys();
    const float speed = m_hasSimulationTimeScale ? m_simulationTimeScale : m_fastForwardTimeScale;
    m_timeScale = m_debugPause || m_systemPause ? 0 : speed * m_debugTimeScale;
}

void TimeScaleManager::SetSimulationTimeScale(float timeScale) {
    m_simulationTimeScale = timeScale;
    m_hasSimulationTimeScale = true;
}

void TimeScaleManager::ReadSpeedKeys() {
    const float factor = IsShiftHeld() ? 10 : 1.5f;
    if (Input::WentDown(Key::W)) {
        m_debugTimeScale *= factor;
    }
    if (Input::WentDown(Key::S)) {
        m_debugTimeScale /= factor;
    }
}

void TimeScaleManager::ReadPauseKeys() {
    // Ends a step by pausing again before the keys are read, so that P in this update toggles from
    // the paused state and N can step once more.
    if (std::exchange(m_step, false)) {
        m_debugPause = true;
    }
    const DebugSwitches& switches = DebugSwitches::Current();
    // Flipped stands first because || would otherwise skip it on a key press, and the old switch
    // value would count as a change in the next update.
    const bool toggle =
        Flipped(m_debugPauseFlag, switches.DebugPauseFlag) || Input::WentDown(Key::P);
    const bool step = Flipped(m_debugStepFlag, switches.DebugStepFlag) || Input::WentDown(Key::N);
    if (toggle) {
        m_debugPause = !m_debugPause;
    }
    if (m_debugPause && step) {
        m_debugPause = false;
        m_step = true;
    }
}

}  // namespace QELM::Engine
