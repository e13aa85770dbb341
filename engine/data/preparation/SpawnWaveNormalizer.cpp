/*
 * Brings each wave of a file to the list form, then names waves, lanes and sub-waves by position.
 * Normalize empties the old maps first, since the renaming reads only the lists. For each wave
 * PlanNames maps old ids to new ones without touching the record, and Rename then applies that map
 * to names and waits, so a wait may point to a later sub-wave. The waves share one flag that
 * decides how OldId reads a name.
 */
#include "engine/data/preparation/SpawnWaveNormalizer.h"

#include <unicode/unistr.h>

#include <utility>

#include "schema/records/JsonForm.h"

namespace QELM::Engine {
namespace {

std::string LaneId(int laneIndex) {
    return fmt::format("L{:02}", laneIndex + 1);
}

std::string SubWaveId(int laneIndex, int subWaveIndex) {
    return fmt::format("{}.G{:02}", LaneId(laneIndex), subWaveIndex + 1);
}

// Expects the shape of "L01.G01": seven characters with a dot at index 3. Nothing else is tested,
// and the length is in UTF-16 units rather than UTF-8 bytes.
bool LooksPositional(const std::string& name) {
    const auto characters = icu::UnicodeString::fromUTF8(name);
    return characters.length() == 7 && characters[3] == u'.';
}

/// Appends the map's records to the list, each named after its key.
template <typename Map, typename List>
void AppendNamed(Map& map, List& list) {
    for (auto& entry : map) {
        entry.mutable_value()->set_name(entry.key());
        *list.Add() = entry.value();
    }
}

void MigrateMaps(Proto::SpawnWave& wave, const std::string& waveName, DataNormalizer& normalizer) {
    // A wave that already has lanes in the list keeps them, and its old map is neither merged nor
    // cleared.
    if (wave.spawn_lanes().empty()) {
        AppendNamed(*wave.mutable_deprecated_lanes(), *wave.mutable_spawn_lanes());
        wave.clear_deprecated_lanes();
    }
    for (Proto::SpawnLane& lane : *wave.mutable_spawn_lanes()) {
        if (lane.sub_waves().empty() && !lane.deprecated_spawn_groups().empty()) {
            AppendNamed(*lane.mutable_deprecated_spawn_groups(), *lane.mutable_sub_waves());
            normalizer.ReportUpdate(
                fmt::format("[DataIssue] Deprecated field <Spawn Group> Detected. It's replaced by "
                            "<SubWave>. in lane <{}> in wave <{}>",
                            Records::ToJson(lane), waveName));
            lane.clear_deprecated_spawn_groups();
        }
    }
}

}  // namespace

void SpawnWaveNormalizer::Normalize(Proto::DataFile& file, DataNormalizer& normalizer) {
    for (auto& entry : *file.mutable_spawn_waves()) {
        MigrateMaps(*entry.mutable_value(), entry.key(), normalizer);
    }
    if (!Log::Guard([&] { SpawnWaveNormalizer(normalizer.Source()).RenameAll(file); })) {
        Log::Error("Error on normalizing data. SpawnWave file is corrupted.");
    }
}

void SpawnWaveNormalizer::RenameAll(Proto::DataFile& file) {
    for (auto& entry : *file.mutable_spawn_waves()) {
        // The plan must be complete before Rename overwrites the names it was made from. When a
        // plan fails, the waves before it keep their new names, while this one and the later ones
        // stay as MigrateMaps left them.
        const std::optional<NewNames> newNames = PlanNames(entry.value(), entry.key());
        if (!newNames) {
            return;
        }
        Rename(*entry.mutable_value(), entry.key(), *newNames);
    }
    // Keys change only after every wave has passed, so the messages above quote the key from the
    // file. The third wave becomes "Wave03".
    int number = 0;
    for (auto& entry : *file.mutable_spawn_waves()) {
        entry.set_key(fmt::format("Wave{:02}", ++number));
    }
}

auto SpawnWaveNormalizer::PlanNames(const Proto::SpawnWave& wave, const std::string& waveName)
    -> std::optional<NewNames> {
    NewNames newNames;
    for (int laneIndex = 0; laneIndex < wave.spawn_lanes_size(); ++laneIndex) {
        const Proto::SpawnLane& lane = wave.spawn_lanes(laneIndex);
        for (int index = 0; index < lane.sub_waves_size(); ++index) {
            const std::string& name = lane.sub_waves(index).name();
            // Has to come before OldId, which reads the flag.
            m_alreadyNormalized |= LooksPositional(name);
            const std::string oldId = OldId(LaneId(laneIndex), name);
            // In the first lane "boss" is filed as "L01boss", so the second lane can use the name
            // again as "L02boss". Twice in one lane, the insertion fails and the wave gets no
            // plan.
            if (!newNames.emplace(oldId, SubWaveId(laneIndex, index)).second) {
                Log::Error(
                    Platform::LogSubject::Defined(oldId),
                    "Error on normalizing data. SpawnWave has duplicate or invalid ID <{}> in Wave "
                    "<{}>.",
                    oldId, waveName);
                return std::nullopt;
            }
        }
    }
    return newNames;
}

void SpawnWaveNormalizer::Rename(Proto::SpawnWave& wave, const std::string& waveName,
                                 const NewNames& newNames) const {
    for (int laneIndex = 0; laneIndex < wave.spawn_lanes_size(); ++laneIndex) {
        Proto::SpawnLane& lane = *wave.mutable_spawn_lanes(laneIndex);
        // The awaited names below are looked up with this name as their prefix, so it must be the
        // same LaneId that PlanNames used.
        lane.set_name(LaneId(laneIndex));
        for (int index = 0; index < lane.sub_waves_size(); ++index) {
            Proto::SubWave& subWave = *lane.mutable_sub_waves(index);
            const std::string writtenName = std::exchange(*subWave.mutable_name(), {});
            subWave.set_name(SubWaveId(laneIndex, index));
            // Takes the list out and leaves it empty, so that new names can be added during the
            // loop. If "boss" is the second sub-wave of the first lane, a wait for it there finds
            // "L01boss" and becomes "L01.G02".
            for (const std::string& awaited : std::exchange(*subWave.mutable_yield_group(), {})) {
                const auto found = newNames.find(OldId(lane.name(), awaited));
                if (found != newNames.end()) {
                    subWave.add_yield_group(found->second);
                } else {
                    // The catalog would only hear of what is left, so this is the last place
                    // that can tell the level maker.
                    Log::Slip(
                        Platform::LogSubject::Defined(awaited),
                        "Input file {}: the yieldGroup <{}> of sub wave <{}> ({}) in wave <{}> "
                        "names no sub-wave that it can wait for (a name counts within its own "
                        "lane), so "
                        "it waits for nothing.",
                        m_source, awaited, writtenName, subWave.name(), waveName);
                }
            }
        }
    }
}

// A positional name already contains its lane and is used as it is, so a wait for "L02.G01" also
// works from the first lane.
std::string SpawnWaveNormalizer::OldId(const std::string& laneId, const std::string& name) const {
    return m_alreadyNormalized ? name : laneId + name;
}

}  // namespace QELM::Engine
