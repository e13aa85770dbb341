#include "platform/navigation/VelocityChoice.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Platform::Navigation {
namespace {

struct Limit {
    Vector2 Normal;
    float Least;
    bool Firm;
};

float LeastWith(const Limit& limit, float slack) {
    return limit.Firm ? limit.Least : limit.Least - slack;
}

// The choice worked out the long way, every slack and every limit in turn with nothing passed
// over: what the crowd's battles were played with, and so what the choice must give, bit for bit.
std::optional<Vector2> PlainOnEdge(const std::vector<Limit>& limits, size_t index, Vector2 wish,
                                   float maxSpeed, float slack) {
    const Vector2 normal = limits[index].Normal;
    const float least = LeastWith(limits[index], slack);
    if (std::abs(least) > maxSpeed) {
        return std::nullopt;
    }
    const Vector2 base = normal * least;
    const Vector2 along(-normal.y, normal.x);
    float high = std::sqrt(maxSpeed * maxSpeed - least * least);
    float low = -high;
    for (size_t i = 0; i < index; ++i) {
        const float gain = Dot(along, limits[i].Normal);
        const float lack = LeastWith(limits[i], slack) - Dot(base, limits[i].Normal);
        if (gain > 1e-6f) {
            low = std::max(low, lack / gain);
        } else if (gain < -1e-6f) {
            high = std::min(high, lack / gain);
        } else if (lack > 1e-6f) {
            return std::nullopt;
        }
    }
    return low <= high ? std::optional(base + along * Clamp(Dot(wish, along), low, high))
                       : std::nullopt;
}

Vector2 PlainNearestTo(const std::vector<Limit>& limits, Vector2 wish, float maxSpeed) {
    for (const float share : {0.0f, 0.03f, 0.1f, 0.25f, 0.5f, 1.0f, 2.0f}) {
        const float slack = share * maxSpeed;
        std::optional<Vector2> best = ClampLength(wish, maxSpeed);
        for (size_t i = 0; best && i < limits.size(); ++i) {
            if (Dot(*best, limits[i].Normal) < LeastWith(limits[i], slack)) {
                best = PlainOnEdge(limits, i, wish, maxSpeed, slack);
            }
        }
        if (best) {
            return *best;
        }
    }
    return Vector2(0);
}

bool SameBits(Vector2 a, Vector2 b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y);
}

Vector2 Direction(float angle) {
    return {std::cos(angle), std::sin(angle)};
}

void Compare(const std::vector<Limit>& limits, Vector2 wish, float maxSpeed,
             const std::string& what) {
    VelocityChoice choice;
    for (const Limit& limit : limits) {
        choice.Add(limit.Normal, limit.Least, limit.Firm);
    }
    const Vector2 expected = PlainNearestTo(limits, wish, maxSpeed);
    const Vector2 chosen = choice.NearestTo(wish, maxSpeed);
    EXPECT_TRUE(SameBits(chosen, expected))
        << what << ": (" << chosen.x << ", " << chosen.y << ") where the long way gives ("
        << expected.x << ", " << expected.y << ")";
}

// A soft limit that asks for the whole speed is met on its edge; one that asks for more than any
// slack gives is not, unless the wish is no number, which passes every limit as it stands.
TEST(VelocityChoice, GivesWhatTheLongWayGivesAtTheSpeedsEdge) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const float speed = 3.5f;
    const Vector2 slant = Normalized(Vector2(0.8f, 0.6f));
    const struct {
        const char* what;
        std::vector<Limit> limits;
        Vector2 wish;
    } cases[] = {
        {"the whole speed", {{{1, 0}, speed, false}}, {0, 1}},
        {"the whole speed, slanted", {{{0, 1}, -1, true}, {slant, speed, false}}, {-1, 0}},
        {"a float past it", {{{1, 0}, std::nextafter(speed, 10.0f), false}}, {0, 1}},
        {"past every slack", {{{1, 0}, 4 * speed, false}}, {0, 1}},
        {"past every slack, firm", {{{1, 0}, 4 * speed, true}}, {0, 1}},
        {"normals three long", {{{0, 3}, speed, false}, {{0, 3}, 8 * speed, false}}, {1, 0}},
        {"past every slack, wish no number", {{{1, 0}, 4 * speed, false}}, {nan, 1}},
        {"past every slack, wish past the floats", {{{1, 0}, 4 * speed, false}}, {3e38f, -3e38f}},
    };
    for (const auto& each : cases) {
        Compare(each.limits, each.wish, speed, each.what);
    }
}

// Presses like a crowd's: firm limits that allow standing still, soft ones of which some ask for
// more than the agent can walk (so that the small slacks fail), some just past its speed, where
// rounding decides, and wishes and speeds at the edges of the floats.
TEST(VelocityChoice, GivesWhatTheLongWayGivesBitForBit) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> angle(0, 6.2831853f);
    std::uniform_real_distribution<float> unit(0, 1);
    const float speeds[] = {3.5f, 0, 1e-12f, 2e-10f, 1e18f, 3e19f, inf, nan, -1};
    for (int round = 0; round < 6000; ++round) {
        const float maxSpeed = round % 3 == 0 ? speeds[round / 3 % std::size(speeds)] : 3.5f;
        const float reach = std::isfinite(maxSpeed) && maxSpeed > 0 ? maxSpeed : 1;
        std::vector<Limit> limits;
        const int count = 1 + static_cast<int>(unit(random) * 22);
        for (int i = 0; i < count; ++i) {
            const bool firm = unit(random) < 0.4f;
            const float kind = unit(random);
            float least = firm ? -unit(random) * reach : (unit(random) * 4 - 2) * reach;
            if (!firm && kind < 0.15f) {
                // Just past the speed, and past it once this or that slack is taken off.
                const float over = kind < 0.05f ? 1 : kind < 0.1f ? 1.0005f : 1.03f;
                least = reach * over + (round % 7) * 0.01f * reach;
            }
            Vector2 normal = Direction(angle(random));
            if (round % 97 == 0 && i == 0) {
                normal *= 3;
            }
            limits.push_back({normal, least, firm});
        }
        if (round % 211 == 0) {
            limits.back().Least = nan;
        }
        Vector2 wish = Direction(angle(random)) * (unit(random) * 2 * reach);
        if (round % 13 == 0) {
            wish = round % 26 == 0 ? Vector2(3e38f, -3e38f) : Vector2(nan, 1);
        }

        Compare(limits, wish, maxSpeed, "round " + std::to_string(round));
    }
}

// One choice asked again and again, as the crowd asks it: for other wishes, after more limits come,
// at other speeds, and after it is cleared. What it keeps of one answer for the next must never
// show. Bounds of nought of either sign, and limits that run along others, tie where the walk
// along an edge keeps the first of equals.
TEST(VelocityChoice, GivesWhatTheLongWayGivesWhenAskedAgain) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(0, 1);
    const Vector2 axes[] = {
        {1, 0}, {-1, 0}, {0, 1}, {0, -1}, Normalized(Vector2(1, 1)), Normalized(Vector2(-1, 1))};
    VelocityChoice choice;
    for (int round = 0; round < 3000; ++round) {
        const float speeds[] = {3.5f, 3.5f, 2, 1};
        const float maxSpeed = speeds[round % 4];
        const bool ties = round % 3 != 0;
        std::vector<Limit> limits;
        choice.Clear();
        const int count = 1 + static_cast<int>(unit(random) * 40);
        const int askings = 1 + round % 4;
        for (int asked = 0; asked < askings; ++asked) {
            for (int i = 0; i < count / askings; ++i) {
                const bool firm = unit(random) < 0.5f;
                Vector2 normal = ties ? axes[static_cast<int>(unit(random) * 6) % 6]
                                      : Direction(unit(random) * 6.2831853f);
                float least =
                    firm ? -unit(random) * maxSpeed : (unit(random) * 3 - 1.5f) * maxSpeed;
                if (ties && unit(random) < 0.6f) {
                    const float noughts[] = {0.0f, -0.0f, maxSpeed, -maxSpeed};
                    least = noughts[static_cast<int>(unit(random) * 4) % 4];
                }
                limits.push_back({normal, least, firm});
                choice.Add(normal, least, firm);
            }
            for (const float speed : {maxSpeed, maxSpeed * 0.5f, maxSpeed}) {
                const Vector2 wish =
                    ties && unit(random) < 0.3f
                        ? axes[static_cast<int>(unit(random) * 6) % 6] * speed
                        : Direction(unit(random) * 6.2831853f) * (unit(random) * 2 * speed);
                const Vector2 expected = PlainNearestTo(limits, wish, speed);
                const Vector2 chosen = choice.NearestTo(wish, speed);
                EXPECT_TRUE(SameBits(chosen, expected))
                    << "round " << round << ", asked " << asked << ": (" << chosen.x << ", "
                    << chosen.y << ") where the long way gives (" << expected.x << ", "
                    << expected.y << ")";
            }
        }
    }
}

// With room to spare the choice is the wish itself, and otherwise the nearest allowed velocity:
// here on the edge of the one limit, or, with two soft limits that cannot both be met, where they
// give way evenly.
TEST(VelocityChoice, PicksTheNearestAllowedVelocity) {
    VelocityChoice choice;
    choice.Add({1, 0}, -1, true);
    EXPECT_TRUE(SameBits(choice.NearestTo({0, 2}, 3), {0, 2}));
    EXPECT_TRUE(SameBits(choice.NearestTo({-2, 1}, 3), {-1, 1}));

    VelocityChoice press;
    press.Add({1, 0}, 1, false);
    press.Add({-1, 0}, 1, false);
    const Vector2 velocity = press.NearestTo({0, 1}, 2);
    EXPECT_NEAR(velocity.x, 0, 1e-6f);
    EXPECT_NEAR(velocity.y, 1, 1e-6f);
}

}  // namespace
}  // namespace Platform::Navigation
