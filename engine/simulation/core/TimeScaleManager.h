#pragma once

namespace QELM::Engine {

/// Works out a battle's speed from what the HUD, the script and a developer ask for.
class TimeScaleManager {
public:
    /// Reads the keys (W, S: speed; P: pause; N: one step) and the developer's switches.
    void Update();

    /// As of the last update; 0 before the first.
    float TimeScale() const { return m_timeScale; }

    void SetSystemPause(bool pause) { m_systemPause = pause; }
    void SetFastForwardTimeScale(float timeScale) { m_fastForwardTimeScale = timeScale; }

    /// Takes the place of the fast-forward speed until it is cleared.
    void SetSimulationTimeScale(float timeScale);
    void ClearSimulationTimeScale() { m_hasSimulationTimeScale = false; }

private:
    void ReadSpeedKeys();
    void ReadPauseKeys();

    float m_timeScale = 0;
    float m_fastForwardTimeScale = 1;
    bool m_hasSimulationTimeScale = false;
    float m_simulationTimeScale = 1;
    float m_debugTimeScale = 1;
    bool m_debugPause = false;
    bool m_systemPause = false;
    /// The pause was lifted for the last frame only.
    bool m_step = false;
    /// The developer's switches as last seen.
    bool m_debugPauseFlag = false;
    bool m_debugStepFlag = false;
};

}  // namespace QELM::Engine
