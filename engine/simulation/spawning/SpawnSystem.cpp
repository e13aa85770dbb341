/*
 * Runs the waves through phases that two timers select. OnUpdate works off the start delay first
 * and then the countdown, and at a countdown of exactly zero it releases sub-waves as spawn tasks.
 * A negative countdown waits until SkipStartDelay sets it to zero. Once the sub-waves and the
 * tasks are used up, StartNextWave takes the next wave from the queue and sets both timers again.
 * A null current wave makes the update do nothing.
 */
#include "engine/simulation/spawning/SpawnSystem.h"

#include <utility>

#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "engine/simulation/core/InputSystem.h"
#include "engine/simulation/spawning/InitialUnits.h"
#include "engine/simulation/ui/UiStateSystem.h"

namespace QELM::Engine {

namespace {

/// In place of a countdown.
constexpr FP WaitForPlayer = -1;

}  // namespace

// Runs after InputSystem because each update reads that system's DeltaTime.
SpawnSystem::SpawnSystem() : ComponentSystemWithInitializer({.After = {"InputSystem"}}) {}

int SpawnSystem::CurrentWaveId() const {
    return m_currentWave != nullptr ? m_currentWave->WaveId : 0;
}

int SpawnSystem::GetCurrentWaveId() const {
    return CurrentWaveId() != 0 ? CurrentWaveId() : m_maxWaveCount;
}

FP SpawnSystem::CallWaveCountdownPeriod() const {
    return m_currentWave != nullptr ? m_currentWave->CallWaveCountdown : FP::Zero;
}

void SpawnSystem::SkipStartDelay() {
    if (m_currentWave == nullptr || m_callWaveCountdown == 0) {
        return;
    }
    // The first wave's bonus was already given as starting gold, and its countdown of -1 has no
    // elapsed time to reckon with.
    if (m_currentWave->WaveId > 1) {
        // Must come before the countdown is cleared, since the bonus depends on what is left of
        // it.
        PayEarlyCallBonus();
    }
    m_isStartByCallWave = true;
    m_callWaveCountdown = 0;
}

void SpawnSystem::StartLevelWaves(const std::vector<std::string>& waveNames) {
    for (const std::string& name : waveNames) {
        if (Wave* wave = m_sharedDataSystem->SharedData().SpawnWaveData.GetWave(name)) {
            m_currWavesQueue.push_back(wave);
        }
    }
    m_maxWaveCount = static_cast<int>(waveNames.size());
    StartNextWave();
}

void SpawnSystem::InitializeCrossReferences() {
    Fetch(m_inputSystem, m_sharedDataSystem, m_uiSystem, m_actionSystem);
}

void SpawnSystem::OnStartRunning() {
    // A later start of the system finds the flag set, and neither places the units nor queues the
    // waves again.
    if (std::exchange(m_gameWorldCreated, true)) {
        return;
    }
    SharedData& data = m_sharedDataSystem->SharedData();
    SpawnInitialUnits(data, *m_actionSystem);
    m_status = SpawnStatus::NotStarted;

    // The first wave cannot be called early, so its bonus serves as the starting gold.
    if (data.SpawnWaveData.GetWaveAmount() > 0) {
        data.PlayerData.DefaultPlayerInfo().Gold += data.SpawnWaveData.GetWave(1).BonusGold;
    }
    StartLevelWaves(data.SpawnWaveData.GetAllWaveNames());
    // Must follow StartLevelWaves, which sets the countdown from the wave it begins.
    m_callWaveCountdown = WaitForPlayer;
}

void SpawnSystem::OnUpdate() {
    if (m_currentWave == nullptr) {
        return;
    }
    const FP deltaTime = m_inputSystem->DeltaTime();
    // A pause holds the two timers only. Spawn gets the full time step, so a wave that is already
    // coming out goes on.
    const FP timerStep = TimerPaused ? FP::Zero : deltaTime;
    if (m_waveStartDelay > 0) {
        RunStartDelay(timerStep);
    } else if (m_callWaveCountdown > 0) {
        m_status = SpawnStatus::CountDown;
        // Stops at exactly zero, because a negative value means waiting for the player: 0.01 left
        // and a step of 0.03 would otherwise give -0.02 and hold the wave.
        m_callWaveCountdown = FMath::Max(m_callWaveCountdown - timerStep, FP::Zero);
    } else if (m_callWaveCountdown < 0) {
        m_status = SpawnStatus::NotStarted;
    } else {
        Spawn(deltaTime);
    }
}

void SpawnSystem::StartNextWave() {
    if (m_currWavesQueue.empty()) {
        m_status = SpawnStatus::Finished;
        m_currentWave = nullptr;
        m_actionSystem->EnqueueWaveStatusChange(0, SpawnStatus::Finished);
        return;
    }
    m_currentWave = m_currWavesQueue.front();
    m_currWavesQueue.pop_front();
    m_waveStartDelay = m_currentWave->StartDelay;
    m_callWaveCountdown = FullCountdown();
    for (SubWave& subWave : m_currentWave->SubWaves) {
        // These point into the wave's own list, which must not be resized while the wave runs.
        m_spawningSubwaves.push_back(&subWave);
    }
    m_status = SpawnStatus::Delay;
    // Worked out once for each wave, from the view at this moment; later camera moves do not
    // change it.
    WaveIndicators = FindWaveIndicators(*m_currentWave, m_sharedDataSystem->SharedData(),
                                        FRect::VisibleTo(m_sharedDataSystem->CameraController()));
    // Without a start delay RunStartDelay is not called, so the change it would announce is
    // announced here.
    if (m_waveStartDelay <= 0) {
        m_actionSystem->EnqueueWaveStatusChange(m_currentWave->WaveId, SpawnStatus::CountDown);
    }
}

FP SpawnSystem::FullCountdown() const {
    return m_currentWave->WaveId > 1 ? m_currentWave->CallWaveCountdown : WaitForPlayer;
}

void SpawnSystem::RunStartDelay(FP step) {
    m_waveStartDelay -= step;
    if (m_waveStartDelay > 0) {
        m_status = SpawnStatus::Delay;
        return;
    }
    m_callWaveCountdown = FullCountdown();
    m_actionSystem->EnqueueWaveStatusChange(m_currentWave->WaveId, SpawnStatus::CountDown);
}

void SpawnSystem::BeginSpawning() {
    m_actionSystem->EnqueueWaveStatusChange(m_currentWave->WaveId, SpawnStatus::Spawning);
    m_status = SpawnStatus::Spawning;
    // The exchange clears the flag, so the player's call is reported for this wave and not for the
    // next.
    m_uiSystem->AddUiMessage(
        WaveStartMessage{GetCurrentWaveId(), std::exchange(m_isStartByCallWave, false)});

    // A sub-wave with nothing to release has no task that would do this for it.
    for (const SubWave* subWave : m_spawningSubwaves) {
        if (!subWave->Alive()) {
            SpawnGroupTask::SignalDependents(*subWave);
        }
    }
}

void SpawnSystem::Spawn(FP deltaTime) {
    // The earlier phases leave another status behind, so this holds on the first pass of a wave
    // and not on those after it.
    if (m_status != SpawnStatus::Spawning) {
        BeginSpawning();
    }

    FRandom& random = m_sharedDataSystem->Random();
    for (SubWave* subWave : m_spawningSubwaves) {
        if (subWave->Alive() && subWave->UpdateCooldown(deltaTime, random)) {
            // The place across the lane is drawn once for each release, and the whole group shares
            // it.
            const FRangeInterval& range = subWave->Pattern->Dispersal();
            m_currentSpawnTasks.emplace_back(*subWave, random.Next(range.Min, range.Max),
                                             m_sharedDataSystem->SharedData());
        }
    }
    // Tasks made just above are updated in the same frame, so a unit without a delay enters at
    // once.
    for (auto task = m_currentSpawnTasks.begin(); task != m_currentSpawnTasks.end();) {
        task =
            task->Update(deltaTime, *m_actionSystem) ? m_currentSpawnTasks.erase(task) : task + 1;
    }
    std::erase_if(m_spawningSubwaves, [](const SubWave* subWave) { return !subWave->Alive(); });

    // Both must be empty: a sub-wave can be done releasing while units of its last group still
    // wait in a task.
    if (m_spawningSubwaves.empty() && m_currentSpawnTasks.empty()) {
        StartNextWave();
    }
}

// The bonus is whole at first, and then falls evenly to nothing at the countdown's end.
void SpawnSystem::PayEarlyCallBonus() {
    const FP grace = AwardGoldBuffer;
    const FP period = m_currentWave->CallWaveCountdown;
    const FP elapsed = period - m_callWaveCountdown;
    FP bonus = m_currentWave->BonusGold;
    // With a bonus of 100, a period of 24 and a grace of 4, a call after 14 seconds gives 100 + 10
    // * 100 / (4 - 24) = 50, and one after 24 gives 0. A period no longer than the grace never
    // gets here, so the divisor is not zero.
    if (elapsed > grace) {
        bonus += (elapsed - grace) * bonus / (grace - period);
    }
    m_sharedDataSystem->SharedData().PlayerData.DefaultPlayerInfo().Gold += bonus;
    m_actionSystem->EnqueueRestoreShip(m_callWaveCountdown);
    // The message carries a whole number, while the player's gold receives the bonus unrounded.
    m_uiSystem->AddUiMessage(CallWaveMessage{.AddedGold = bonus.AsInt()});
}

}  // namespace QELM::Engine
