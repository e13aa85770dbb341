/*
 * Renders models, flipbooks and beams and compares the colours seen at world positions. The
 * fixture's parameter turns instancing on or off, and a test branches on GetParam() where the two
 * ways of drawing differ. Assets are written first and loaded by name; units are then spawned or
 * changed, and RunFrames has to draw again before SeenAt can show the change.
 */
#include "platform/render/Light.h"
#include "platform/render/Png.h"
#include "tests/animation/AnimationTest.h"

namespace QM_AnimationSystem {
namespace {

using Tests::LooksLike;

/// Runs with instancing and without.
class AnimationPixelTest : public AnimationTest<Tests::PixelTest>,
                           public testing::WithParamInterface<bool> {
protected:
    AnimationPixelTest() {
        Platform::Graphics::SetSupportsInstancing(GetParam());

        // Red, green, blue and white, as one reads.
        Texture sheet(16, 16);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Row 0 of the pixels is the bottom one, so y / 8 = 0 picks blue and white, and
                // the top half gets red and green.
                const Color cells[2][2] = {{Color::Blue, Color::White}, {Color::Red, Color::Green}};
                sheet.SetPixel(x, y, cells[y / 8][x / 8]);
            }
        }
        WriteAsset("Assets/Sheet.png", Platform::Png::Write(sheet));
    }

    // A logged error fails the test even when the pixels match.
    void TearDown() override {
        EXPECT_THAT(Logged.Errors(), testing::IsEmpty());
        AnimationTest::TearDown();
    }

    /// A white square that shines by itself, so that its colour is known, and takes the team's.
    static Platform::MeshData Lamp() {
        Platform::MeshData mesh = Mesh::Quad()->Data();
        mesh.Uv1.assign(4, {1, 1});
        return mesh;
    }

    static std::string Sheet(std::string_view shader) {
        return fmt::format(R"({{"Shader": "{}", "Properties": {{"_MainTex": "Assets/Sheet.png",
            "_RowCount": 2, "_ColCount": 2, "_Duration": 4}}}})",
                           shader);
    }

    // The playhead moves in UpdateUnitTransform, by the length of the frame just run. Models not
    // passed here keep their playhead, and the new pose shows only once a further frame is drawn.
    void Advance(AnimationManager& models, int id, float frames, const Vector3& position) {
        RunFrames(1, frames / 30);
        models.UpdateUnitTransform(id, position, Upright);
    }
};

TEST_P(AnimationPixelTest, EachModelShowsItsOwnFrameAndColours) {
    // The walk lies in the second row of the bone texture's blocks.
    WriteModel("Walker",
               WriteRawAnimation({{Slide("idle", 130, true, 0, 0), Slide("walk", 3, true, -3, 3)}}),
               Platform::Json::object(), Lamp());
    auto& models = Load<GpuAnimationManager>({"Walker"});
    // Yellow times cyan is green, so the pixel turns green only if both colours apply.
    const int between = models.SpawnNewUnit(0, 0, Origin, Upright, Color::Yellow, Color::Cyan);
    const int first = models.SpawnNewUnit(0, 0, Origin, Upright, Vector3(1), Color::Red);
    const int frozen = models.SpawnNewUnit(0, 0, {0, -2, 0}, Upright, Vector3(1), Color::Blue);
    models.PlayClip(between, "walk");
    models.PlayClip(first, "walk");
    // Walk starts at -3 and moves 3 a frame, so playhead 1.7 puts the square at -3 + 1.7 * 3 =
    // 2.1. The red model is not advanced and stays at -3.
    Advance(models, between, 1.7f, {0, 2, 0});
    RunFrames();

    // Without instancing there is no blending, and the nearer frame shows.
    const float x = GetParam() ? 2.1f : 3;
    EXPECT_THAT(SeenAt({x, 2, 0}), LooksLike(Color::Green));
    // The square is 1 wide, so a point 0.75 from its centre lies outside it.
    EXPECT_THAT(SeenAt({x - 0.75f, 2, 0}), LooksLike(Color::Black));
    EXPECT_THAT(SeenAt({x + 0.75f, 2, 0}), LooksLike(Color::Black));
    EXPECT_THAT(SeenAt({-3, 0, 0}), LooksLike(Color::Red));
    EXPECT_THAT(SeenAt({0, -2, 0}), LooksLike(Color::Blue));

    // The tint turns white first, because a blue one would satisfy the check below without the
    // effect.
    models.SetUnitTintColor(frozen, Color::White);
    models.SetMeshEffect(frozen, models.GetMeshEffectId("Frozen"));
    RunFrames();
    EXPECT_LT(SeenAt({0, -2, 0}).r, SeenAt({0, -2, 0}).b - 0.1f);
}

TEST_P(AnimationPixelTest, AVertexBlendsItsBonesByTheirWeights) {
    Platform::MeshData mesh = Lamp();
    // Bone 1 moves 4 along x at weight 0.75 and bone 2 moves 8 along y at 0.25, which gives (3,
    // 2). Bone 0 has weight 0; a share of it would pull the square towards -3.
    mesh.Data0.assign(4, {1, 2, 0, 0});
    mesh.Data1.assign(4, {0.75f, 0.25f, 0, 0});
    BakedClip idle{"idle"};
    idle.Frames.push_back({{Shift(-3), Shift(4), Shift(0, 8)}});
    WriteModel("Soft", WriteRawAnimation({{idle}}), Platform::Json::object(), mesh);
    Load<GpuAnimationManager>({"Soft"}).SpawnNewUnit(0, 0, Origin, Upright);
    RunFrames();
    EXPECT_THAT(SeenAt({3, 2, 0}), LooksLike(Color::White));
}

TEST_P(AnimationPixelTest, ShadowsFallOnTheGroundAndDoNotAddUp) {
    Eye->GetTransform().SetPosition({0, 10, 0});
    Eye->GetTransform().SetEulerAngles({90, 0, 0});
    Square(Origin, 8, Paint(Color::White)).GetTransform().SetEulerAngles({90, 0, 0});
    // Pitched by 45 degrees, the light throws a shadow as far along z as the model is high, so
    // height 2 puts it at z 2.
    Make<Platform::Light>().GetTransform().SetEulerAngles({45, 0, 0});
    WriteModel("Wall");
    WriteModel("Walker", WriteRawAnimation({{Slide("idle", 1, true, 0.5f)}}), {{"UnitRadius", 1}});
    auto& models = Load<GpuAnimationManager>({"Wall", "Walker"});
    models.SpawnNewUnit(0, 0, {-3, 2, 0}, Upright);
    // Two models share this place, and their shadow has to be no darker than that of the single
    // one at -3.
    models.SpawnNewUnit(0, 0, {-1, 2, 0}, Upright);
    models.SpawnNewUnit(0, 0, {-1, 2, 0}, Upright);
    // The pose shifts the body by 0.5, so it covers x from 2 to 3. The probe at 2.7 lies outside
    // the unposed outline, 1.5 to 2.5, and so shows that the shadow follows the pose.
    models.SpawnNewUnit(1, 0, {2, 2, 0}, Upright);
    RunFrames();

    const Color shade = SeenAt({-3, 0, 2});
    EXPECT_LT(shade.r, 0.85f);
    EXPECT_THAT(SeenAt({-1, 0, 2}), LooksLike(shade));
    EXPECT_THAT(SeenAt({-3, 0, 1}), LooksLike(Color::White));
    // Without instancing, an animated model has a spot beneath it in place of its outline.
    EXPECT_THAT(SeenAt({2.7f, 0, 2}), LooksLike(GetParam() ? shade : Color::White));
    EXPECT_THAT(SeenAt({2, 0, 0}), LooksLike(GetParam() ? Color::White : shade));
}

TEST_P(AnimationPixelTest, AModelOffTheScreenIsLeftOutUnlessAPoseBringsItIn) {
    WriteModel("Reacher", WriteRawAnimation({{Slide("idle", 1, true, 6)}}),
               Platform::Json::object(), Lamp());
    auto& models = Load<GpuAnimationManager>({"Reacher"});
    // The pose adds 6 to x: this model lands in the middle of the view, the next one at 26.
    models.SpawnNewUnit(0, 0, {-6, 0, 0}, Upright);
    models.SpawnNewUnit(0, 0, {20, 0, 0}, Upright);
    RunFrames();
    EXPECT_THAT(SeenAt(Origin), LooksLike(Color::White));
    // Instanced, each pass draws only the one posed into sight; plain draws are not culled.
    EXPECT_EQ(Platform::Graphics::Stats().Instances, GetParam() ? 2 : 4);
}

TEST_P(AnimationPixelTest, AShadowIsDrawnWhenItFallsInSightOfAModelOutOfIt) {
    Eye->GetTransform().SetPosition({0, 10, 0});
    Eye->GetTransform().SetEulerAngles({90, 0, 0});
    Square(Origin, 8, Paint(Color::White)).GetTransform().SetEulerAngles({90, 0, 0});
    Make<Platform::Light>().GetTransform().SetEulerAngles({45, 0, 0});
    WriteModel("Walker", WriteRawAnimation({{Slide("idle", 1, true)}}));
    Load<GpuAnimationManager>({"Walker"}).SpawnNewUnit(0, 0, {0, 2, -5}, Upright);
    RunFrames();
    // Its body stands beyond the bottom edge, and the sun throws its shadow 2 further on.
    if (GetParam()) {
        // Plain draws give an animated model a spot beneath it, here at z -5 and out of view, so
        // the outline is looked for only when instanced.
        EXPECT_LT(SeenAt({0, 0, -3}).r, 0.85f);
    }
    EXPECT_THAT(SeenAt({0, 0, 0}), LooksLike(Color::White));
}

TEST_P(AnimationPixelTest, TransparentModelsBlendWithWhatIsBehind) {
    Square({0, 0, 1}, 8, Paint(Color::Blue));
    WriteModel("Glass", {}, {{"Transparent", true}}, Lamp());
    // Alpha 0.5 leaves half of the red and lets half of the blue square through.
    Load<GpuAnimationManager>({"Glass"}).SpawnNewUnit(0, 0, Origin, Upright, Vector3(1),
                                                      {1, 0, 0, 0.5f});
    RunFrames();
    EXPECT_THAT(SeenAt(Origin), LooksLike({0.5f, 0, 0.5f}));
}

TEST_P(AnimationPixelTest, FlipbooksShowTheirOwnCellAndTintAndGoWhenRemoved) {
    WriteEffect("Cells", 0, Sheet("Effect/Flipbook"));
    auto& effects = Load<ParticleManager>({"Cells"});
    std::vector<int> ids;
    for (int cell = 0; cell < 4; ++cell) {
        ids.push_back(
            effects.SpawnNewUnit(0, 0, Vector3(cell * 2 - 3, 1, 0), Upright, Vector3(1.5f)));
        // The start fraction chooses the cell: 1 / 4 of four cells is cell 1. Cell 3 is white, so
        // the yellow seen there comes from the tint.
        effects.PlayClip(ids.back(), 0, cell / 4.0f, 1, false);
    }
    effects.SetUnitTintColor(ids[3], Color::Yellow);
    RunFrames();
    const Color expected[] = {Color::Red, Color::Green, Color::Blue, Color::Yellow};
    for (int cell = 0; cell < 4; ++cell) {
        EXPECT_THAT(SeenAt(Vector3(cell * 2 - 3, 1, 0)), LooksLike(expected[cell])) << cell;
    }

    effects.RemoveUnit(ids[3]);
    RunFrames();
    EXPECT_THAT(SeenAt({3, 1, 0}), LooksLike(Color::Black));
}

TEST_P(AnimationPixelTest, ABeamSpansItsEndsAndFadesBetweenFrames) {
    WriteBeam("Ray", Sheet("Effect/Beam"));
    auto& beams = Load<LineAnimationManager>({"Ray"});
    // This beam is not played, so it stays on the red first cell.
    beams.SpawnNewUnit(0, 0, {-3, -3, 0}, Upright, {-3, 3, 0}, 1.0f);
    const int id = beams.SpawnNewUnit(0, 0, {-1, -2, 0}, Upright, {3, 2, 0}, 1.0f);
    beams.Play(id);
    // Two frames of 0.25 make half a second. Four cells share a duration of 4, so the played beam
    // is halfway from red to green.
    RunFrames(2, 0.25f);

    EXPECT_THAT(SeenAt({-3, 0, 0}), LooksLike(Color::Red));
    // This point and (2, 1) lie on the beam's line, y = x - 1. The point (1, 1) is about 0.71 away
    // from it, more than half the width of 1, and (3.5, 2.5) lies past the end.
    EXPECT_THAT(SeenAt({0, -1, 0}), LooksLike({0.5f, 0.5f, 0}));
    EXPECT_THAT(SeenAt({2, 1, 0}), LooksLike({0.5f, 0.5f, 0}));
    EXPECT_THAT(SeenAt({1, 1, 0}), LooksLike(Color::Black));
    EXPECT_THAT(SeenAt({3.5f, 2.5f, 0}), LooksLike(Color::Black));

    beams.RemoveUnit(id);
    RunFrames();
    EXPECT_THAT(SeenAt({2, 1, 0}), LooksLike(Color::Black));
}

TEST_P(AnimationPixelTest, NothingStaysOnTheDeviceWhenTheManagerGoes) {
    WriteModel("Walker", WriteRawAnimation({{Slide("idle", 2, true)}}));
    // A frame runs before the count, so that what an empty frame creates is not put down to the
    // manager.
    RunFrames();
    const int before = Platform::Graphics::DeviceObjectCount();
    auto& models = Load<GpuAnimationManager>({"Walker"});
    models.SpawnNewUnit(0, 0, Origin, Upright);
    RunFrames();
    EXPECT_GT(Platform::Graphics::DeviceObjectCount(), before);

    Platform::Destroy(models.Owner());
    // Destroy takes effect in the frames that follow, so the count is read after them.
    RunFrames(2);
    EXPECT_EQ(Platform::Graphics::DeviceObjectCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Instancing, AnimationPixelTest, testing::Bool());

}  // namespace
}  // namespace QM_AnimationSystem
