/*
 * Checks debug shapes in two ways: as lists of lines built straight into a mesh, and as pixels of
 * a rendered frame or entries kept by the drawer. The pixel test depends on the order of its
 * calls, because each count runs a frame of its own.
 */
#include "engine/presentation/debug/DebugDrawer.h"
#include "tests/support/PixelTest.h"

namespace QELM::Engine::Presentation {
namespace {

using Platform::Direction::Forward;
using Platform::Direction::Right;

// Direction matters: a line that runs from end to start is no match.
bool HasLine(const DebugMesh& mesh, const Vector3& start, const Vector3& end) {
    return std::ranges::any_of(mesh.Mesh, [&](const DebugMesh::Line& line) {
        return Platform::Distance(line.Start, start) + Platform::Distance(line.End, end) < 1e-4f;
    });
}

TEST(DebugMesh, RoundShapesStartAheadAndTurnClockwise) {
    DebugMesh dotted;
    dotted.CreateCircleWireFrame({}, {0, 0, 5}, 2, Color::Red, false, false, 4, true);
    EXPECT_EQ(dotted.Mesh.size(), 3u);
    // The circle starts at (0, 0, 2), whatever the length of the given direction, and reaches (2,
    // 0, 0) after a quarter turn, so this is the second of four quarters.
    EXPECT_TRUE(HasLine(dotted, {2, 0, 0}, {0, 0, -2}));
    EXPECT_TRUE(HasLine(dotted, {0, 0, 2}, {}));

    DebugMesh sector;
    sector.CreateCircleSectorWireFrame({}, 1, 2, -Right, 180, Color::Red, 2);
    // Half a turn centred on -x runs from (0, 0, -2) over (-2, 0, 0) to (0, 0, 2); two segments
    // make each a quarter.
    EXPECT_TRUE(HasLine(sector, {0, 0, -2}, {-2, 0, 0}));
    EXPECT_TRUE(HasLine(sector, {0, 0, 1}, {0, 0, 2}));

    DebugMesh sphere;
    sphere.CreateSphereWireFrame({}, Forward, 1, Color::Red, 4, false);
    EXPECT_EQ(sphere.Mesh.size(), 14u);
    EXPECT_TRUE(HasLine(sphere, {0, 0, 1}, {0, 1, 0}));
}

class DebugDrawing : public Tests::PixelTest {
protected:
    static int LitPixelsOfNextFrame() {
        RunFrames();
        const auto frame = Platform::Screen::Frame()->Read();
        int lit = 0;
        for (int i = 0; i < ScreenSize * ScreenSize; ++i) {
            // Only red is looked at, so a shape without a strong red part would not count.
            lit += frame->Pixel(i % ScreenSize, i / ScreenSize).r > 0.5f;
        }
        return lit;
    }
};

TEST_F(DebugDrawing, ShapesShowForTheirTimeOrForOneFrame) {
    // Drawn before the drawer is in the scene, this is dropped, though its time has not run out.
    DebugDrawer::DrawRectangleWireFrame({}, Forward, 4, 4, 1);
    DebugDrawer::EnsureInScene();
    EXPECT_EQ(LitPixelsOfNextFrame(), 0);

    DebugCanvas::Current->DrawSphereWireFrameOneFrame({}, 3, Color::White, 40, false);
    EXPECT_GT(LitPixelsOfNextFrame(), 150);
    EXPECT_EQ(LitPixelsOfNextFrame(), 0);

    DebugDrawer::DrawRectangleWireFrame({0, 0.1f, 0}, Forward, 4, 4, 0.25f);
    RunSeconds(0.2f);
    EXPECT_NEAR(LitPixelsOfNextFrame(), 32, 2);
    RunSeconds(0.05f);
    EXPECT_EQ(LitPixelsOfNextFrame(), 0);
}

TEST_F(DebugDrawing, ShapesWithoutLinesAreNotKept) {
    DebugDrawer::EnsureInScene();
    DebugDrawer::DrawWaypoint({}, 1);
    DebugDrawer::DrawCircleWireFrame({}, Forward, 1, false, false, 0, 1);
    DebugDrawer::DrawCircleSectorWireFrame({}, 0, 1, Forward, 90, -1, 1);
    DebugDrawer::DrawSphereWireFrameOneFrame({}, 1, Color::Red, 0, false);
    // No frame has run yet, so an empty list means that nothing was stored, not that it expired.
    EXPECT_TRUE(DebugDrawer::Meshes().empty());
}

}  // namespace
}  // namespace QELM::Engine::Presentation
