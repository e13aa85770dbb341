/*
 * Compares the speed of the project's JSON reader with that of protobuf's own on generated modules
 * of about 10 MB. One module repeats a unit record, another a wave record with nested lists. The
 * texts are built outside the timed loops, and results are given in bytes per second.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <google/protobuf/util/json_util.h>
#include <qelm/engine/data.pb.h>

#include <string>

#include "schema/records/JsonForm.h"

namespace {

using qelm::engine::proto::DataFile;

constexpr size_t ModuleBytes = 10'000'000;

constexpr const char* UnitText = R"({
    "baseUnit": "Creep", "displayName": "units/raider", "level": 3,
    "components": {
        "unitStats": {"radius": 0.25, "ground": true, "selectable": true, "targetPriority": 10},
        "health": {"maxHealth": 120, "regeneration": 1.5},
        "movement": {"moveSpeed": 1.125, "unitHeight": 0.8},
        "behavior": {"behaviorType": "TD_CreepNoEngage"}},
    "references": {"weaponList": ["RaiderAxe", "RaiderSling"], "behaviorList": ["Hardy"]}})";

constexpr const char* WaveText = R"({
    "totalGold": 150, "startDelay": 2.5,
    "spawnLanes": [{"name": "L01", "routeName": "North", "subWaves": [
        {"name": "L01.G01", "unitType": "Raider", "count": 8, "initialDelay": 0.5},
        {"name": "L01.G02", "unitType": "Brute", "count": 2, "yieldGroup": ["L01.G01"]}]}]})";

// Repeats the record under the distinct keys Record0, Record1 and so on, without the braces around
// them, which the caller adds. It stops once the size is reached, so the text may run over by part
// of an entry; zero bytes give an empty text.
std::string Entries(std::string_view record, size_t bytes) {
    std::string text;
    for (int i = 0; text.size() < bytes; ++i) {
        text += fmt::format("{}\"Record{}\": {}", i > 0 ? ",\n" : "", i, record);
    }
    return text;
}

const std::string& UnitModule() {
    // Built on the first call and kept, as the library may call the benchmark function several
    // times.
    static const std::string text = "{\"units\": {" + Entries(UnitText, ModuleBytes) + "}}";
    return text;
}

/// Protobuf's parser takes every map for a list of entries, so it is given the same units as one.
const std::string& UnitModuleAsList() {
    // The size limit is the same as for UnitModule, but the key and value wrapping takes up part
    // of it, so this text holds fewer units. Compare bytes per second rather than time per pass.
    static const std::string text = [] {
        std::string entries;
        for (int i = 0; entries.size() < ModuleBytes; ++i) {
            entries += fmt::format("{}{{\"key\": \"Record{}\", \"value\": {}}}", i > 0 ? ",\n" : "",
                                   i, UnitText);
        }
        return "{\"units\": [" + entries + "]}";
    }();
    return text;
}

void ReadWithRecords(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(QELM::Records::ParseJson<DataFile>(text));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void ReadUnits(benchmark::State& state) {
    ReadWithRecords(state, UnitModule());
}

void ReadWaves(benchmark::State& state) {
    // The temporary text lives until ReadWithRecords returns, and is complete before the timing
    // starts.
    ReadWithRecords(state, "{\"spawnWaves\": {" + Entries(WaveText, ModuleBytes) + "}}");
}

void ReadUnitsWithProtobuf(benchmark::State& state) {
    const std::string& text = UnitModuleAsList();
    for (auto _ : state) {
        // Declared inside the loop, so that each pass fills an empty message; making and
        // destroying it is timed too.
        DataFile file;
        if (!google::protobuf::util::JsonStringToMessage(text, &file).ok()) {
            state.SkipWithError("protobuf rejects the module");
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

BENCHMARK(ReadUnits)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadUnitsWithProtobuf)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadWaves)->Unit(benchmark::kMillisecond);

}  // namespace
