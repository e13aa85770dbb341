#pragma once

#include <string>

#include "platform/core/FieldTable.h"
#include "platform/core/Json.h"

namespace QELM::Engine {

/// How a battle stood when it ended or was left.
struct GameStats {
    static void Describe(Platform::FieldTable<GameStats>& table);

    GameStats() = default;
    GameStats(float shipHp, int gameTime, int wave, int goldUsed, int goldLeft,
              const Platform::Json& endGameStats);

    /// In whole percent; 0 after a defeat.
    float ShipHp = 0;
    /// Milliseconds.
    int GameTime = 0;
    int Wave = 0;
    int GoldUsed = 0;
    int GoldLeft = 0;
    /// The end-of-game statistics, as the text of one JSON object.
    std::string ExtraEventAttributes;
};

}  // namespace QELM::Engine
