#pragma once

#include "engine/bridge/hud/GameStats.h"

namespace QELM::Engine {

enum class BattleEnding { Victory, Defeat, Quit, Restart };

/// Whoever decides what follows a battle.
class GameController {
public:
    // The player's choices in the pause menu. The battle is still there when these are called.
    virtual void Restart(const GameStats& stats) = 0;
    virtual void Quit(const GameStats& stats) = 0;

    // A flag says whether the level's script asked for a hand to point at that button.
    virtual void OnDefeated(const GameStats& stats, bool showReplayHelper) = 0;
    virtual void OnVictory(const GameStats& stats, bool showContinueHelper) = 0;

protected:
    ~GameController() = default;
};

}  // namespace QELM::Engine
