/*
 * Runs FitWindowSize on a table of usable screen areas with one wanted and one minimum size. A
 * window too large is scaled by the tighter side: 1280 x 720 in 1280 x 692 becomes 1280 * 692 /
 * 720 = 1230 wide.
 */
#include <gtest/gtest.h>

#include "platform/render/WindowSize.h"

namespace Platform {
namespace {

TEST(FitWindowSize, KeepsAWindowThatFitsAndShrinksOneThatDoesNotToTheScreensShape) {
    const Vector2Int wanted(1280, 720), minimum(320, 180);
    // At 400 x 150 the scaled width of 266 is raised to the minimum 320, while the height stays at
    // the screen's 150.
    const struct {
        Vector2Int usable;
        Vector2Int expected;
        const char* screen;
    } cases[] = {
        {{1920, 1080}, {1280, 720}, "a large screen"},
        {{1280, 720}, {1280, 720}, "exactly the window"},
        {{1280, 692}, {1230, 692}, "a panel along the bottom of a screen of that size"},
        {{1024, 768}, {1024, 576}, "1024 by 768"},
        {{1024, 740}, {1024, 576}, "1024 by 768 with a panel"},
        {{800, 600}, {800, 450}, "800 by 600"},
        {{800, 572}, {800, 450}, "800 by 600 with a panel"},
        {{600, 1024}, {600, 337}, "upright, which rounds down rather than over the edge"},
        {{400, 150}, {320, 150}, "lower than the smallest window, which the screen wins"},
        {{200, 100}, {200, 100}, "smaller than the smallest window"},
        {{0, 0}, {1280, 720}, "a display that did not say"},
        {{1024, 0}, {1280, 720}, "a display that gave no height"},
    };
    for (const auto& c : cases) {
        const Vector2Int fitted = FitWindowSize(wanted, c.usable, minimum);
        EXPECT_EQ(fitted, c.expected) << c.screen;
        // With a side of 0 the wanted size comes back unchanged, so it cannot be held against the
        // screen.
        if (c.usable.x > 0 && c.usable.y > 0) {
            EXPECT_LE(fitted.x, c.usable.x) << c.screen;
            EXPECT_LE(fitted.y, c.usable.y) << c.screen;
        }
    }
}

}  // namespace
}  // namespace Platform
