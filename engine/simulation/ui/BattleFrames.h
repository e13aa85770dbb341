#pragma once

#include <string>
#include <vector>

#include "engine/components/SpawnStatus.h"
#include "engine/simulation/spawning/WaveIndicators.h"
#include "engine/simulation/ui/UiFrame.h"

namespace QELM::Engine {

// The frames that show the battle as a whole. They stay until they are hidden.

struct ActorInfo;

class PlayerFrame final : public UiFrame {
public:
    PlayerFrame(int instanceId, int typeId, int playerId)
        : UiFrame(instanceId, typeId, KeyOf(playerId)), PlayerId(playerId) {}

    static UiFrameKey KeyOf(int playerId) { return {UiFrameType::PlayerFrame, playerId}; }

    bool UpdateFrame(UiStateSystem& system) override;

    int PlayerId;
    /// 0 when there is none.
    int CurrentWave = 0;
    int TotalWave = 0;
    /// Always the local player's.
    int PlayerGold = 0;
    /// On the ground.
    FVector MousePosition;
    float TimeScale = 0;
    float GameTime = 0;
    /// The hit test's own list; set by the first update.
    const std::vector<const ActorInfo*>* HitActors = nullptr;
};

class WaveStatusFrame final : public UiFrame {
public:
    WaveStatusFrame(int instanceId, int typeId, int waveUiId)
        : UiFrame(instanceId, typeId, KeyOf(waveUiId)), WaveUiId(waveUiId) {}

    static UiFrameKey KeyOf(int waveUiId) { return {UiFrameType::WaveStatusFrame, waveUiId}; }

    bool UpdateFrame(UiStateSystem& system) override;

    int WaveUiId;
    /// Seconds of the call-wave countdown.
    float RemainingTime = 0;
    float TotalTime = 0;
    SpawnStatus Status = SpawnStatus::None;
    int CurrentWave = 0;
    int TotalWave = 0;
    /// The spawner's own list; set by the first update.
    const std::vector<WaveIndicator>* WaveIndicators = nullptr;
};

class UserFeedbackFrame final : public UiFrame {
public:
    UserFeedbackFrame(int instanceId, int typeId) : UiFrame(instanceId, typeId, KeyOf(typeId)) {}

    static UiFrameKey KeyOf(int typeId) { return {UiFrameType::UserFeedbackFrame, typeId}; }

    bool UpdateFrame(UiStateSystem& system) override;

    std::string Message;
    /// True for the one frame in which the message is new.
    bool IsSet = false;
    FP DeltaTime;
};

}  // namespace QELM::Engine
