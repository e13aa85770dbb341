#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "platform/core/Json.h"

namespace Platform {
namespace {

std::string ObjectOfKeys(int64_t count) {
    std::string text = "{";
    for (int64_t i = 0; i < count; ++i) {
        fmt::format_to(std::back_inserter(text), "{}\"key{}\": {}", i == 0 ? "" : ", ", i, i);
    }
    return text + "}";
}

/// Reading an object must cost in proportion to its keys: compare the time per key of the sizes,
/// which the reported complexity sums up.
void ParseObject(benchmark::State& state) {
    const std::string text = ObjectOfKeys(state.range());
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseJson(text));
    }
    state.SetItemsProcessed(state.iterations() * state.range());
    state.SetComplexityN(state.range());
}
BENCHMARK(ParseObject)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

/// Each key of a large object looked up once, as the readers of a lane file do.
void FindEveryMember(benchmark::State& state) {
    const Json object = ParseJson(ObjectOfKeys(state.range()));
    std::vector<std::string> keys;
    for (int64_t i = 0; i < state.range(); ++i) {
        keys.push_back(fmt::format("key{}", i));
    }
    for (auto _ : state) {
        for (const std::string& key : keys) {
            benchmark::DoNotOptimize(FindMember(object, key));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range());
    state.SetComplexityN(state.range());
}
BENCHMARK(FindEveryMember)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

}  // namespace
}  // namespace Platform
