#include <gtest/gtest.h>

#include "platform/render/WindowSize.h"

namespace Platform {
namespace {

TEST(FitWindowSize, KeepsAWindowThatFitsAndShrinksOneThatDoesNotToTheScreensShape) {
    const Vector2Int wanted(1280, 720), minimum(320, 180);
    const struct {
        Vector2Int usable;
        Vector2Int expected;
    } cases[] = {
        {{1920, 1080}, {1280, 720}}, {{1280, 720}, {1280, 720}},  // exactly the screen
        {{1280, 692}, {1230, 692}},  // a panel takes the bottom of a screen of that size
        {{1024, 768}, {1024, 576}},  {{1024, 740}, {1024, 576}}, {{800, 600}, {800, 450}},
        {{800, 572}, {800, 450}},    {{600, 1024}, {600, 337}},  // a phone held upright rounds
                                                                 // down, never over the edge
        {{400, 150}, {320, 150}},  // narrower than the smallest window: the screen wins
        {{200, 100}, {200, 100}},    {{0, 0}, {1280, 720}},  // the display did not say
        {{1024, 0}, {1280, 720}},
    };
    for (const auto& c : cases) {
        const Vector2Int fitted = FitWindowSize(wanted, c.usable, minimum);
        EXPECT_EQ(fitted, c.expected) << c.usable.x << " x " << c.usable.y;
        if (c.usable.x > 0 && c.usable.y > 0) {
            EXPECT_LE(fitted.x, c.usable.x);
            EXPECT_LE(fitted.y, c.usable.y);
        }
    }
}

}  // namespace
}  // namespace Platform
