#pragma once

#include "engine/components/PoseComponents.h"

namespace QELM::Engine {

// What the HUD is told once. The messages pile up until it clears them.

struct UnitDeathMessage {
    Entity E;
    PositionComponent Position;
    FP Bounty;
};

struct AddGoldEffectMessage {
    Entity E;
    PositionComponent Position;
    FP GoldAmount;
};

/// What calling a wave early earned. The gold and the ship's mana come in a message each.
struct CallWaveMessage {
    int AddedGold = 0;
    int AddedMane = 0;
};

struct WaveStartMessage {
    int WaveId = 0;
    bool StartByCallWave = false;
};

}  // namespace QELM::Engine
