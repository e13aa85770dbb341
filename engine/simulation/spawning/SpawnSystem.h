#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/components/SpawnStatus.h"
#include "engine/simulation/SystemBases.h"
#include "engine/simulation/spawning/SpawnGroupTask.h"
#include "engine/simulation/spawning/WaveIndicators.h"

namespace QELM::Engine {

class ActionSystem;
class InputSystem;
class SharedDataSystem;
class UiStateSystem;

/// Places the level's initial units in the first frame, and then runs its waves one after another.
/// Each waits out its start delay and its countdown (the first waits for the player instead), and
/// then releases its sub-waves. Times are seconds of game time.
class SpawnSystem final : public ComponentSystemWithInitializer {
public:
    using SpawnStatus = Engine::SpawnStatus;
    using SpawnGroupTask = Engine::SpawnGroupTask;
    using WaveIndicator = Engine::WaveIndicator;
    using FRect = Engine::FRect;

    /// A call this early in the countdown still earns the whole bonus.
    static constexpr float AwardGoldBuffer = 4;

    /// Holds the start delay and the countdown.
    bool TimerPaused = false;

    /// For the current wave.
    std::vector<WaveIndicator> WaveIndicators;

    SpawnSystem();

    SpawnStatus Status() const { return m_status; }
    void SetStatus(SpawnStatus status) { m_status = status; }

    int MaxWaveCount() const { return m_maxWaveCount; }
    void SetMaxWaveCount(int count) { m_maxWaveCount = count; }

    /// After the last wave the first gives 0, the second the number of waves.
    int CurrentWaveId() const;
    int GetCurrentWaveId() const;

    /// The whole countdown, and what is left of it: -1 while a wave waits for the player.
    FP CallWaveCountdownPeriod() const;
    FP CallWaveCountdown() const { return m_callWaveCountdown; }

    /// The player's call. It ends the countdown and, from the second wave on, pays for the time
    /// saved. Does nothing when there is no wave, or no countdown left.
    void SkipStartDelay();

    /// Queues the waves and begins the first.
    void StartLevelWaves(const std::vector<std::string>& waveNames);

private:
    void InitializeCrossReferences() override;
    void OnStartRunning() override;
    void OnUpdate() override;

    void StartNextWave();
    FP FullCountdown() const;
    void RunStartDelay(FP step);
    void BeginSpawning();
    void Spawn(FP deltaTime);
    void PayEarlyCallBonus();

    SharedDataSystem* m_sharedDataSystem = nullptr;
    InputSystem* m_inputSystem = nullptr;
    UiStateSystem* m_uiSystem = nullptr;
    ActionSystem* m_actionSystem = nullptr;

    bool m_gameWorldCreated = false;
    std::deque<Wave*> m_currWavesQueue;
    FP m_waveStartDelay;
    FP m_callWaveCountdown;
    Wave* m_currentWave = nullptr;
    std::vector<SubWave*> m_spawningSubwaves;
    std::vector<SpawnGroupTask> m_currentSpawnTasks;
    int m_maxWaveCount = 0;
    SpawnStatus m_status = SpawnStatus::None;
    bool m_isStartByCallWave = false;
};

}  // namespace QELM::Engine
