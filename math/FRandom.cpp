/*
 * Turns a seed into a repeatable stream of 32-bit words and shapes them into integers, fixed-point
 * steps and doubles. Seeding fills the state and marks it as spent, so the first draw runs Twist,
 * which then runs again after every N words. The static draws share one generator, so each of them
 * moves the sequence for the others.
 */
#include "math/FRandom.h"

#include <algorithm>

#include "math/SaturatingCast.h"
#include "platform/core/Errors.h"
#include "platform/core/Time.h"

namespace QELM::Engine::Common::FixedPointMath {
namespace {

constexpr int M = 397;
constexpr uint32_t MATRIX_A = 0x9908B0DF;
constexpr uint32_t UPPER_MASK = 0x80000000;
constexpr uint32_t LOWER_MASK = 0x7FFFFFFF;
constexpr uint32_t mag01[] = {0, MATRIX_A};

constexpr int SharedSeed = 1;
constexpr int StepsPerUnit = 1000;

uint32_t Fold(uint32_t word) {
    return word ^ (word >> 30);
}

/// How many integers lie from `low` to `high`; all 2^32 of them count as zero.
uint32_t Span(int low, int high) {
    return static_cast<uint32_t>(high) - static_cast<uint32_t>(low) + 1;
}

int ToSteps(float value) {
    return SaturatingCast<int>(value * static_cast<float>(StepsPerUnit));
}

}  // namespace

void FRandom::Initialize() {
    Initialize(Platform::Time::ClockMillisecond());
}

void FRandom::Initialize(std::span<const int> init) {
    if (init.empty()) {
        throw Platform::ArgumentError("The seed array is empty.", "init");
    }
    init_by_array(init);
}

int FRandom::Next(int minValue, int maxValue) {
    if (minValue == maxValue) {
        return minValue;
    }
    const auto [low, high] = std::minmax(minValue, maxValue);
    const uint32_t span = Span(low, high);
    const uint32_t word = genrand_int32();
    // Next(-2, 3) has a span of 6, so a word of 10 gives -2 + 4 = 2. A span of 0 is the full
    // range, where the word serves as it is and a modulo would divide by zero.
    return static_cast<int>(static_cast<uint32_t>(low) + (span == 0 ? word : word % span));
}

FP FRandom::Next(float minValue, float maxValue) {
    // The braces pick the minmax that returns values; the two-argument form would return
    // references to dead temporaries.
    const auto [low, high] = std::minmax({ToSteps(minValue), ToSteps(maxValue)});
    const auto span = static_cast<int>(Span(low, high));
    return FP::Floor(NextFP() * span + low) / StepsPerUnit;
}

double FRandom::NextDouble(bool includeOne) {
    return includeOne ? genrand_real1() : genrand_real2();
}

uint32_t FRandom::genrand_int32() {
    if (mti >= N) {
        Twist();
    }
    // Only this copy is scrambled, since Twist works on the raw words.
    uint32_t y = mt[mti++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680;
    y ^= (y << 15) & 0xEFC60000;
    return y ^ (y >> 18);
}

double FRandom::genrand_res53() {
    const uint32_t high = genrand_int32() >> 5;
    const uint32_t low = genrand_int32() >> 6;
    return (high * 0x1p26 + low) * 0x1p-53;
}

FRandom& FRandom::instance() {
    static FRandom shared(SharedSeed);
    return shared;
}

void FRandom::Init() {
    instance().Initialize(SharedSeed);
}

FVector FRandom::insideUnitSphere() {
    const FP x = value();
    const FP y = value();
    const FP z = value();
    return {x, y, z};
}

void FRandom::init_genrand(uint32_t seed) {
    mt[0] = seed;
    for (uint32_t i = 1; i < N; ++i) {
        // Adding i keeps a seed of 0 from filling the state with zeros.
        mt[i] = 1812433253 * Fold(mt[i - 1]) + i;
    }
    mti = N;
}

void FRandom::init_by_array(std::span<const int> key) {
    init_genrand(19650218);
    uint32_t i = 1;
    const auto stirNextWord = [&](uint32_t factor, uint32_t addend) {
        mt[i] = (mt[i] ^ (Fold(mt[i - 1]) * factor)) + addend;
        if (++i == N) {
            // The next step reads the word before index 1, so the last word is carried over to
            // index 0.
            mt[0] = mt[N - 1];
            i = 1;
        }
    };
    // This is enough rounds to use every key word and stir every state word; a short key repeats.
    for (size_t round = 0; round < std::max<size_t>(N, key.size()); ++round) {
        const auto j = static_cast<uint32_t>(round % key.size());
        stirNextWord(1664525, static_cast<uint32_t>(key[j]) + j);
    }
    for (int round = 1; round < N; ++round) {
        stirNextWord(1566083941, -i);
    }
    // An all-zero state would stay zero for ever.
    mt[0] = UPPER_MASK;
}

void FRandom::Twist() {
    for (int k = 0; k < N; ++k) {
        // Ascending order matters: from k = 227 on, mt[(k + M) % N] is a word already renewed in
        // this pass.
        const uint32_t y = (mt[k] & UPPER_MASK) | (mt[(k + 1) % N] & LOWER_MASK);
        mt[k] = mt[(k + M) % N] ^ (y >> 1) ^ mag01[y & 1];
    }
    mti = 0;
}

}  // namespace QELM::Engine::Common::FixedPointMath
