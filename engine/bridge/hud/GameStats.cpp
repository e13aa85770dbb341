#include "engine/bridge/hud/GameStats.h"

namespace QELM::Engine {

GameStats::GameStats(float shipHp, int gameTime, int wave, int goldUsed, int goldLeft,
                     const Platform::Json& endGameStats)
    : ShipHp(shipHp),
      GameTime(gameTime),
      Wave(wave),
      GoldUsed(goldUsed),
      GoldLeft(goldLeft),
      // A script may have recorded a text that is not UTF-8, which must not cost the result.
      ExtraEventAttributes(
          endGameStats.dump(-1, ' ', false, Platform::Json::error_handler_t::replace)) {}

void GameStats::Describe(Platform::FieldTable<GameStats>& table) {
    table.Field("ShipHp", &GameStats::ShipHp)
        .Field("GameTime", &GameStats::GameTime)
        .Field("Wave", &GameStats::Wave)
        .Field("GoldUsed", &GameStats::GoldUsed)
        .Field("GoldLeft", &GameStats::GoldLeft)
        .Field("ExtraEventAttributes", &GameStats::ExtraEventAttributes);
}

}  // namespace QELM::Engine
