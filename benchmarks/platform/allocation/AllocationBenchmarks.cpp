// What counting every allocation in the memory account costs: the program's counted `new` and
// `delete` against the C library's own functions, on the same sizes in the same order, as a
// frame of a crowd allocates and frees small objects and a few larger ones.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <new>

namespace {

constexpr std::array<size_t, 8> Sizes = {16, 24, 48, 64, 96, 160, 512, 4096};
constexpr size_t Live = 64;

void Counted(benchmark::State& state) {
    std::array<void*, Live> blocks{};
    size_t next = 0;
    for (auto _ : state) {
        void*& block = blocks[next % Live];
        ::operator delete(block);
        block = ::operator new(Sizes[next % Sizes.size()]);
        benchmark::DoNotOptimize(block);
        ++next;
    }
    for (void* block : blocks) {
        ::operator delete(block);
    }
}
BENCHMARK(Counted);

void Plain(benchmark::State& state) {
    std::array<void*, Live> blocks{};
    size_t next = 0;
    for (auto _ : state) {
        void*& block = blocks[next % Live];
        std::free(block);
        block = std::malloc(Sizes[next % Sizes.size()]);
        benchmark::DoNotOptimize(block);
        ++next;
    }
    for (void* block : blocks) {
        std::free(block);
    }
}
BENCHMARK(Plain);

}  // namespace
