#pragma once

#include "engine/simulation/SystemBases.h"
#include "engine/simulation/core/FPSTracker.h"
#include "engine/simulation/core/TimeScaleManager.h"

namespace QELM::Engine {

class PlayerData;
class SharedDataSystem;

/// The battle's clock. A pause stops no system: they all go on, with a frame time of 0.
class InputSystem final : public ComponentSystemWithInitializer {
public:
    using FPSTracker = Engine::FPSTracker;
    using TimeScaleManager = Engine::TimeScaleManager;

    /// The key that gives the local player gold.
    struct Cheater {
        void Update(PlayerData& players) const;
    };

    /// A slow frame advances the battle by no more than this many seconds.
    static constexpr float LongestFrame = 0.0625f;

    InputSystem();

    /// Seconds of game time in this frame, and since the battle began.
    float DeltaTime() const { return m_deltaTime; }
    float GameTime() const { return m_gameTime; }
    int GetTimeInMilliseconds() const;

    float TimeScale() const { return m_timeScaleManager.TimeScale(); }
    int FPS() const { return m_fpsTracker.FPS(); }
    const std::map<int, int>& FpsStats() const { return m_fpsTracker.FpsStats(); }

    // These take effect in the next update. Pauses are not counted.
    void SystemPause() { m_timeScaleManager.SetSystemPause(true); }
    void SystemResume() { m_timeScaleManager.SetSystemPause(false); }
    void SetFastForwardTimeScale(float scale) { m_timeScaleManager.SetFastForwardTimeScale(scale); }
    void SetSimulationTimeScale(float scale) { m_timeScaleManager.SetSimulationTimeScale(scale); }
    void ClearSimulationTimeScale() { m_timeScaleManager.ClearSimulationTimeScale(); }

private:
    void InitializeCrossReferences() override;
    void OnUpdate() override;

    float m_deltaTime = 0;
    float m_gameTime = 0;
    SharedDataSystem* m_sharedDataSystem = nullptr;
    FPSTracker m_fpsTracker;
    Cheater m_cheater;
    TimeScaleManager m_timeScaleManager;
};

}  // namespace QELM::Engine
