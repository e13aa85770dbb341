/*
 * Draws pseudo-random numbers from a single 64-bit state. Next advances that state, and the other
 * draws are built on it, so the order of calls determines what each one returns.
 */
#include "platform/geometry/Random.h"

#include <glm/gtc/noise.hpp>

namespace Platform {
namespace {

// Draws from the enclosing square or cube until a point falls inside the ball, which keeps the
// spread even. The number of draws therefore varies. Lengths below 0.001 are refused too.
template <int Size>
Vector<Size> InsideUnitBall(Random& random) {
    Vector<Size> point;
    do {
        for (int axis = 0; axis < Size; ++axis) {
            point[axis] = random.Range(-1.0f, 1.0f);
        }
    } while (LengthSquared(point) > 1 || LengthSquared(point) < 1e-6f);
    return point;
}

}  // namespace

Random& Random::Global() {
    static Random global;
    return global;
}

uint32_t Random::Next() {
    // SplitMix64: any seed will do, and neighbouring seeds give unrelated draws.
    uint64_t bits = m_state += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return static_cast<uint32_t>((bits ^ bits >> 31) >> 32);
}

float Random::Value() {
    // A float holds 24 bits exactly, so the quotient cannot round up to 1.
    return static_cast<float>(Next() >> 8) / (1 << 24);
}

float Random::Range(float min, float max) {
    return LerpUnclamped(min, max, Value());
}

int Random::Range(int min, int max) {
    // Widened first, as max - min can overflow an int. For Range(0, 6), a draw of 2^31 gives 6 *
    // 2^31 >> 32 = 3.
    const auto span = static_cast<uint64_t>(std::max<int64_t>(int64_t{max} - min, 0));
    return static_cast<int>(min + static_cast<int64_t>(Next() * span >> 32));
}

Vector2 Random::InsideUnitCircle() {
    return InsideUnitBall<2>(*this);
}

Vector3 Random::InsideUnitSphere() {
    return InsideUnitBall<3>(*this);
}

float PerlinNoise(float x, float y) {
    return Clamp01(0.5f + 0.5f * glm::perlin(Vector2(x, y)));
}

}  // namespace Platform
