/*
 * Builds the playable waves from the records and has each one resolved. ReadWave goes over the
 * lanes twice: AddSubWaves creates the sub-waves and their ids, then AddWaits links them, because
 * a yield group may name a sub-wave that comes later. Load leaves the references as names;
 * Validate hands each wave to WaveResolver, which fills in the ids.
 */
#include "engine/data/spawning/SpawnData.h"

#include "engine/data/catalog/ConsoleError.h"
#include "engine/data/spawning/WaveResolver.h"

namespace QELM::Engine {
namespace {

/// Returns the sub-waves' ids by name.
NameMap<int> AddSubWaves(Wave& wave, const Proto::SpawnWave& record) {
    NameMap<int> ids;
    for (const Proto::SpawnLane& lane : record.spawn_lanes()) {
        for (const Proto::SubWave& subWave : lane.sub_waves()) {
            const int id = static_cast<int>(wave.SubWaves.size());
            wave.SubWaves.emplace_back(wave, id, lane, subWave);
            // The map keeps the first entry of a name, so the later sub-wave exists but cannot be
            // waited for by name. Unnamed ones may repeat without an error.
            if (!ids.emplace(subWave.name(), id).second && !subWave.name().empty()) {
                Log::Error(
                    Platform::LogSubject::Defined(subWave.name()),
                    "Spawn Data Error: Sub wave name <{}> is used twice in wave <{}>. Yield groups "
                    "refer to the first.",
                    subWave.name(), wave.Name);
            }
        }
    }
    return ids;
}

void AddWaits(Wave& wave, const Proto::SpawnWave& record, const NameMap<int>& ids) {
    // Walks along with the records. This works only while AddSubWaves loops in the same order and
    // adds one sub-wave for each record.
    auto waiter = wave.SubWaves.begin();
    for (const Proto::SpawnLane& lane : record.spawn_lanes()) {
        for (const Proto::SubWave& subWave : lane.sub_waves()) {
            for (const std::string& name : subWave.yield_group()) {
                if (const auto awaited = ids.find(name); awaited != ids.end()) {
                    waiter->WaitFor(wave.SubWaves[awaited->second]);
                } else {
                    // Only this wait is left out: the lock count is not raised, and the sub-wave
                    // itself stays.
                    LogErrorAndEcho(
                        Platform::LogSubject::Used(name),
                        "Unit Sub Wave Skipped: Yield group with name <{}> is not a valid name in "
                        "sub wave <{}> in lane <{}> in wave <{}>.",
                        name, subWave.name(), lane.name(), wave.Name);
                }
            }
            ++waiter;
        }
    }
}

std::unique_ptr<Wave> ReadWave(int id, const std::string& name, const Proto::SpawnWave& record) {
    auto wave = std::make_unique<Wave>();
    wave->WaveId = id;
    wave->Name = name;
    wave->TotalWaveGold = record.total_gold();
    wave->BonusGold = record.bonus_gold();
    wave->StartDelay = record.start_delay();
    wave->CallWaveCountdown = record.call_wave_countdown();
    const NameMap<int> ids = AddSubWaves(*wave, record);
    AddWaits(*wave, record, ids);
    return wave;
}

}  // namespace

void SpawnData::Load(const Proto::DataFile& file) {
    Reset(file.spawn_waves().size());
    for (const auto& entry : file.spawn_waves()) {
        if (entry.value().disabled()) {
            Log::Warning(
                "Unit Spawn Wave Skipped: Wave name <{}> is disabled. Are you sure this is "
                "expected?",
                entry.key());
        } else {
            // A disabled wave uses up no id: with the second of three disabled, the others get 1
            // and 2.
            AddNamed(entry.key(), ReadWave(NextId(), entry.key(), entry.value()));
        }
    }
}

bool SpawnData::Validate(SharedData& sharedData) {
    bool valid = true;
    for (const auto& wave : Items()) {
        // The &= does not short-circuit, so the waves after a bad one are still resolved and
        // report their own errors.
        valid &= WaveResolver::Resolve(*wave, sharedData);
    }
    return valid;
}

}  // namespace QELM::Engine
