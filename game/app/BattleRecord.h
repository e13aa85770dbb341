#pragma once

#include "engine/bridge/hud/GameController.h"
#include "game/app/RunReport.h"
#include "platform/ecs/World.h"

namespace QELM::TarnWick {

/// Adds the frame that a battle's world has just run to the report. It only reads the world.
void RecordBattleFrame(Platform::Ecs::World& world, RunReport& report);

/// Sets the report's figures of how the battle stands.
void RecordStats(const Engine::GameStats& stats, RunReport& report);

/// Adds what the HUD reported. A restart leaves the run unfinished.
void RecordBattleEnd(Engine::BattleEnding ending, const Engine::GameStats& stats,
                     RunReport& report);

}  // namespace QELM::TarnWick
