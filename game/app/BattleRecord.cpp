/*
 * Folds a battle's state into its report as it runs and sets the outcome and closing figures when
 * it ends. The hash and the peak live in the report and carry over from frame to frame, so a frame
 * recorded twice or left out changes the final hash. Only the ending's outcome and stats replace
 * what stood before.
 */
#include "game/app/BattleRecord.h"

#include <bit>

#include "engine/components/Components.h"
#include "engine/data/SharedData.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/core/InputSystem.h"
#include "engine/simulation/hooks/ActorEventSink.h"

namespace QELM::TarnWick {
namespace {

using Platform::Ecs::World;

/// Every bit of every number counts, and so does their order.
uint64_t Mix(uint64_t hash, std::initializer_list<int64_t> numbers) {
    for (const int64_t number : numbers) {
        // The multiplier is odd, so the product loses no bits, and the added 1 makes zeros count:
        // from hash 0, one zero gives 1 and a second gives another value.
        hash = (std::rotl(hash, 27) ^ static_cast<uint64_t>(number)) * 0x9E3779B97F4A7C15 + 1;
    }
    return hash;
}

void RecordUnits(World& world, RunReport& report) {
    int living = 0;
    uint64_t hash = report.StateHash;
    world.Entities().ForEach(
        [&](const Engine::UnitComponent& unit, const Engine::UnitStatsComponent& stats,
            const Engine::PositionComponent& position, const Engine::RotationComponent& rotation,
            const Engine::UnitHealthComponent& health, const Engine::UnitManaComponent& mana,
            const Engine::UnitShieldComponent& shield) {
            const Engine::FVector& at = position.Value;
            const Engine::FQuaternion& facing = rotation.Value();
            // Missiles and the dead still go into the hash below; they are only left out of this
            // count.
            living += stats.Alive() && unit.Info.UnitType != Engine::UnitType::Missile;
            // Raw integers go in rather than converted numbers, so no rounding can hide a
            // difference.
            hash = Mix(hash, {unit.Info.TypeId, unit.TeamId, static_cast<int>(stats.EntityState),
                              stats.Alive(), at.x.Raw(), at.y.Raw(), at.z.Raw(), facing.x.Raw(),
                              facing.y.Raw(), facing.z.Raw(), facing.w.Raw(),
                              health.CurHealth.Raw(), mana.CurMana.Raw(), shield.CurShield.Raw()});
        });
    const auto& data = world.GetExistingSystem<Engine::SharedDataSystem>().SharedData();
    for (const Engine::PlayerInfo& player : data.PlayerData.AllPlayers) {
        hash = Mix(hash, {player.Gold.Raw()});
    }
    report.StateHash = hash;
    // Living counts of 12, 30 and 7 over three frames leave 30.
    report.PeakUnits = std::max(report.PeakUnits, living);
}

/// The actors come last in the update, and are not simulation.
double SimulationSeconds(World& world) {
    double seconds = 0;
    for (const Platform::Ecs::System* system : world.SimulationGroup().Systems()) {
        // Stops at the first sink, so a system placed after it would go untimed.
        if (dynamic_cast<const Engine::ActorEventSink*>(system)) {
            break;
        }
        seconds += system->LastUpdateSeconds();
    }
    return seconds;
}

}  // namespace

void RecordBattleFrame(World& world, RunReport& report) {
    RecordUnits(world, report);
    report.SimulationMs.push_back(static_cast<float>(SimulationSeconds(world) * 1000));
    report.GameSeconds = world.GetExistingSystem<Engine::InputSystem>().GameTime();
}

void RecordBattleEnd(Engine::BattleEnding ending, const Engine::GameStats& stats,
                     RunReport& report) {
    // Indexed by the ending's numeric value, so the order here must follow that of the
    // enumerators.
    constexpr Outcome Outcomes[] = {Outcome::Victory, Outcome::Defeat, Outcome::Quit,
                                    Outcome::Unfinished};
    report.Outcome = Outcomes[static_cast<int>(ending)];
    RecordStats(stats, report);
}

void RecordStats(const Engine::GameStats& stats, RunReport& report) {
    // Replaces the whole record. The extra attributes arrive as JSON text and are parsed, so that
    // they nest as values instead of one quoted string.
    report.Stats = {{"ShipHp", stats.ShipHp},
                    {"GameTime", stats.GameTime},
                    {"Wave", stats.Wave},
                    {"GoldUsed", stats.GoldUsed},
                    {"GoldLeft", stats.GoldLeft},
                    {"ExtraEventAttributes", Platform::ParseJson(stats.ExtraEventAttributes)}};
}

}  // namespace QELM::TarnWick
