/*
 * Checks that loading and validating game data grows in step with the number of records. A
 * template of linked records is copied under numbered names into two modules, one ten times the
 * size of the other. Both are prepared before timing, and each is then loaded into fresh catalogs
 * over and over. The outcome is a ratio for the reader to judge, as nothing here fails when it is
 * too high.
 */
#include <benchmark/benchmark.h>

#include "engine/data/SharedData.h"
#include "engine/data/preparation/DataDefaults.h"
#include "platform/core/Text.h"
#include "platform/core/Time.h"
#include "schema/records/JsonForm.h"

namespace QELM::Engine {
namespace {

/// A tower and all that it needs, with "#" where its number goes.
constexpr std::string_view Tower = R"({
    "units": {"Tower#": {"components": {"health": {"maxHealth": 100}},
        "references": {"weaponList": ["Bow#"], "abilityList": ["Volley#"], "behaviorList": ["Burst#"]}}},
    "weapons": {"Bow#": {"effectName": "Shoot#", "validators": ["IsTower#"]}},
    "abilities": {"Volley#": {"abilityType": "INSTANT", "castType": "MANUAL", "effect": "Both#"}},
    "behaviors": {"Burst#": {"deathResponse": {"effect": "Both#"}}},
    "effects": {"Shoot#": {"launchMissile": {"missileUnit": "Tower#", "effect": "Hit#"}},
                "Hit#": {"damage": {"damageAmount": 5}},
                "Both#": {"set": {"effectList": ["Shoot#", "Hit#"]}}},
    "validators": {"IsTower#": {"unitType": {"unitTypeName": "Tower#"}}},
    "actors": {"Tower#": {"unitActor": {"resource": {"type": "GpuAnimation", "name": "Tower"},
                   "events": [{"actorTerm": {"unitWeaponStart": {"weapon": "Bow#"}},
                               "actions": [{"playAnimation": {"clipId": 2}}]}]}},
               "OnHit#": {"actionActor": {"effect": "Hit#"}}}})";
// One unit, weapon, ability, behavior and validator, three effects and two actors. It must change
// along with the template, or the modules no longer have the sizes they are named for.
constexpr int RecordsPerTower = 10;

std::shared_ptr<const Proto::DataFile> Module(int records) {
    auto file = std::make_shared<Proto::DataFile>();
    // Whole towers only: 2,000 records make 200 towers, and a remainder below ten would be
    // dropped.
    for (int tower = 0; tower < records / RecordsPerTower; ++tower) {
        Records::MergeJson(*file, Platform::Text::Replace(Tower, "#", std::to_string(tower)));
    }
    // Runs once on the merged file, outside the measured time.
    DataDefaults::ApplyDefaults(*file);
    return file;
}

bool LoadAndValidate(const std::shared_ptr<const Proto::DataFile>& file, double& seconds) {
    SharedData data;
    const double start = Platform::Time::RealTime();
    data.LoadCatalogs(file);
    const bool valid = data.ValidateCatalogs();
    // Taken before the catalogs are destroyed, so freeing them is not counted.
    seconds = Platform::Time::RealTime() - start;
    return valid;
}

/// Ten times the records should cost no more than twelve times as much: see the counter "ratio".
/// The sizes take turns and each counts with its best time, so that a busy machine favours neither.
void LoadScaling(benchmark::State& state) {
    const std::array files = {Module(2'000), Module(20'000)};
    // Starts at infinity, so the first measured time always replaces it.
    std::array best = {HUGE_VAL, HUGE_VAL};
    for (auto _ : state) {
        for (size_t size = 0; size < files.size(); ++size) {
            double seconds = 0;
            if (!LoadAndValidate(files[size], seconds)) {
                state.SkipWithError("the module does not validate");
                return;
            }
            best[size] = std::min(best[size], seconds);
        }
    }
    state.counters["ms_2000"] = best[0] * 1000;
    state.counters["ms_20000"] = best[1] * 1000;
    // Growth in proportion gives 10: for example, 4 ms against 44 ms gives 11.
    state.counters["ratio"] = best[1] / best[0];
}
BENCHMARK(LoadScaling)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace QELM::Engine
