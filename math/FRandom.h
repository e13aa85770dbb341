#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "math/FVector.h"

namespace QELM::Engine::Common::FixedPointMath {

/// The simulation's random generator, a Mersenne Twister: one seed, one battle, on any machine.
/// The order of draws is part of that, so never make two in the arguments of one call.
class FRandom {
public:
    static constexpr int MaxRandomInt = 0x7FFFFFFF;

    /// Seeds from the wall clock's millisecond.
    FRandom() { Initialize(); }
    explicit FRandom(int seed) { Initialize(seed); }
    explicit FRandom(std::span<const int> init) { Initialize(init); }
    static FRandom New(int seed) { return FRandom(seed); }

    /// These restart the sequence. An empty array is an ArgumentError.
    void Initialize();
    void Initialize(int seed) { init_genrand(static_cast<uint32_t>(seed)); }
    void Initialize(std::span<const int> init);

    /// From 0 to MaxRandomInt.
    int Next() { return genrand_int31(); }

    /// Both bounds are included, and may come in either order. Equal bounds use up no draw.
    int Next(int minValue, int maxValue);

    /// In steps of 0.001 between the bounds, which are cut to such steps and included. Always uses
    /// up a draw, and one draw in 2^31 lands a step above the upper bound.
    FP Next(float minValue, float maxValue);
    FP Next(FP minValue, FP maxValue) { return Next(minValue.AsFloat(), maxValue.AsFloat()); }

    /// In [0, 1].
    FP NextFP() { return FP(Next()) / MaxRandomInt; }

    // Reals from 0 to 1, not for the simulation. The positive ones are never zero.
    double NextDouble(bool includeOne = false);
    double NextDoublePositive() { return genrand_real3(); }
    double Next53BitRes() { return genrand_res53(); }
    float NextFloat(bool includeOne = false) { return static_cast<float>(NextDouble(includeOne)); }
    float NextFloatPositive() { return static_cast<float>(genrand_real3()); }

    // The twister's outputs under their customary names.
    uint32_t genrand_int32();
    int genrand_int31() { return static_cast<int>(genrand_int32() >> 1); }
    FP genrand_FP() { return NextFP(); }
    double genrand_real1() { return genrand_int32() * (1.0 / 4294967295.0); }
    double genrand_real2() { return genrand_int32() * 0x1p-32; }
    double genrand_real3() { return (genrand_int32() + 0.5) * 0x1p-32; }
    double genrand_res53();

    /// A generator for the whole process, which starts from the seed 1; Init takes it back there.
    static FRandom& instance();
    static void Init();

    // Draws from the shared generator.
    static int CallNext() { return instance().Next(); }
    static int Range(int minValue, int maxValue) { return instance().Next(minValue, maxValue); }
    static FP Range(float minValue, float maxValue) { return instance().Next(minValue, maxValue); }
    static FP value() { return instance().NextFP(); }

    /// Despite the name, a point in the cube from (0, 0, 0) to (1, 1, 1).
    static FVector insideUnitSphere();

private:
    static constexpr int N = 624;

    void init_genrand(uint32_t seed);
    void init_by_array(std::span<const int> key);
    void Twist();

    std::array<uint32_t, N> mt;

    /// The next word of `mt` to hand out; N when all are spent.
    int mti = N;
};

}  // namespace QELM::Engine::Common::FixedPointMath
