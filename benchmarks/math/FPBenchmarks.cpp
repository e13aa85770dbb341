#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "math/FP.h"

// Each benchmark takes turns between an FP operation and the bare arithmetic beneath it, over the
// same operands, and reports the ratio of their fastest passes.

namespace {

using QELM::Engine::Common::FixedPointMath::FP;

constexpr size_t OperandCount = 1024;

/// Sizes as in a battle: from a thousandth to a few thousand.
std::vector<FP> Operands(unsigned seed, bool bothSigns) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> exponent(-10, 12);
    std::vector<FP> operands(OperandCount);
    for (FP& operand : operands) {
        const FP size = std::exp2(exponent(random));
        operand = bothSigns && random() % 2 ? -size : size;
    }
    return operands;
}

/// Nanoseconds an operation, over one pass.
template <typename Operation>
[[gnu::noinline, gnu::aligned(64)]] double TimePass(const Operation operation) {
    const auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < OperandCount; ++i) {
        benchmark::DoNotOptimize(operation(i));
    }
    const std::chrono::duration<double, std::nano> time = std::chrono::steady_clock::now() - start;
    return time.count() / OperandCount;
}

template <typename Fixed, typename Bare>
void Compare(benchmark::State& state, const Fixed& fixed, const Bare& bare) {
    double fixedTime = INFINITY;
    double bareTime = INFINITY;
    for (auto _ : state) {
        fixedTime = std::min(fixedTime, TimePass(fixed));
        bareTime = std::min(bareTime, TimePass(bare));
    }
    state.counters["fp_ns"] = fixedTime;
    state.counters["bare_ns"] = bareTime;
    state.counters["ratio"] = fixedTime / bareTime;
}

/// Should stay within 1.1.
void ProductAgainstWideMultiply(benchmark::State& state) {
    const auto x = Operands(1, true);
    const auto y = Operands(2, true);
    Compare(
        state, [&](size_t i) { return (x[i] * y[i]).Raw(); },
        [&](size_t i) {
            return static_cast<int64_t>(static_cast<__int128>(x[i].Raw()) * y[i].Raw() >> 32);
        });
}

/// Should stay within 1.3.
void QuotientAgainstWideDivide(benchmark::State& state) {
    const auto x = Operands(1, true);
    const auto y = Operands(2, true);
    Compare(
        state, [&](size_t i) { return (x[i] / y[i]).Raw(); },
        [&](size_t i) {
            return static_cast<int64_t>((static_cast<__int128>(x[i].Raw()) << 32) / y[i].Raw());
        });
}

/// Should stay within 3.
void SqrtAgainstDouble(benchmark::State& state) {
    const auto x = Operands(1, false);
    std::vector<double> reals;
    for (const FP operand : x) {
        reals.push_back(operand.AsDouble());
    }
    Compare(
        state, [&](size_t i) { return FP::Sqrt(x[i]).Raw(); },
        [&](size_t i) { return std::sqrt(reals[i]); });
}

BENCHMARK(ProductAgainstWideMultiply);
BENCHMARK(QuotientAgainstWideDivide);
BENCHMARK(SqrtAgainstDouble);

}  // namespace
