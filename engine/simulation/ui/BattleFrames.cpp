/*
 * Copies the state of the battle as a whole from the sibling systems into the frames at each
 * update. Every update here returns true, so the walk over the frames never drops one of these by
 * itself. Lists are passed on as pointers to the owning system's data, while plain values are
 * copied.
 */
#include "engine/simulation/ui/BattleFrames.h"

#include <utility>

#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/core/InputSystem.h"
#include "engine/simulation/input/SelectTargetSystem.h"
#include "engine/simulation/spawning/SpawnSystem.h"
#include "engine/simulation/ui/UiStateSystem.h"

namespace QELM::Engine {

bool PlayerFrame::UpdateFrame(UiStateSystem& system) {
    SharedData& data = system.m_sharedDataSystem->SharedData();
    CurrentWave = system.m_spawnSystem->CurrentWaveId();
    TotalWave = data.SpawnWaveData.GetWaveAmount();
    PlayerGold = data.PlayerData.DefaultPlayerInfo().Gold.AsInt();
    MousePosition = system.m_selectTargetSystem->TargetPosition();
    TimeScale = system.m_inputSystem->TimeScale();
    GameTime = system.m_inputSystem->GameTime();
    HitActors = &system.m_selectTargetSystem->HitActors();
    return true;
}

bool WaveStatusFrame::UpdateFrame(UiStateSystem& system) {
    const SpawnSystem& spawner = *system.m_spawnSystem;
    RemainingTime = spawner.CallWaveCountdown().AsFloat();
    TotalTime = spawner.CallWaveCountdownPeriod().AsFloat();
    Status = spawner.Status();
    TotalWave = system.m_sharedDataSystem->SharedData().SpawnWaveData.GetWaveAmount();
    // Once spawning has finished the display reads 10 of 10 for ten waves, whatever id the spawner
    // still holds.
    CurrentWave = Status == SpawnStatus::Finished ? TotalWave : spawner.CurrentWaveId();
    WaveIndicators = &spawner.WaveIndicators;
    return true;
}

bool UserFeedbackFrame::UpdateFrame(UiStateSystem& system) {
    Message = system.UserFeedbackMessage();
    // Reading the flag also lowers it, so the next update reports false unless a message was set
    // in between.
    IsSet = std::exchange(system.m_userFeedbackIsSet, false);
    DeltaTime = system.m_inputSystem->DeltaTime();
    return true;
}

}  // namespace QELM::Engine
