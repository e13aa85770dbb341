/*
 * Renders small scenes through the full-screen effects and compares single pixels, texture sizes
 * or global light with values worked out by hand. The fixture registers the effect types and adds
 * effects to the camera's own object, where they act on what that camera draws. Most tests place
 * coloured squares, run a few frames and then read the screen. Where only numbers matter, the
 * screen is opened without a display.
 */
#include "animation/screen/BlurScreen.h"
#include "animation/screen/DeferredFogEffect.h"
#include "animation/screen/EmissiveOscillator.h"
#include "animation/screen/Lightening.h"
#include "animation/screen/PostEffects.h"
#include "animation/screen/QuickGlow.h"
#include "animation/screen/ReplacementShaderEffect.h"
#include "animation/screen/ScreenTypes.h"
#include "animation/screen/ShaderCollection.h"
#include "platform/core/Errors.h"
#include "tests/support/PixelTest.h"

namespace QELM::Engine {
namespace {

namespace Graphics = Platform::Graphics;
namespace Screen = Platform::Screen;
using Platform::Color;
using Platform::Material;
using Platform::Shader;
using Platform::Vector2Int;
using Tests::LooksLike;

class ScreenEffects : public Tests::PixelTest {
protected:
    ScreenEffects() { RegisterScreenTypes(); }

    void TearDown() override {
        // Taken before the base teardown, so each test in this fixture also fails on an error that
        // its effect merely logged.
        EXPECT_THAT(Logged.Errors(), testing::IsEmpty());
        PixelTest::TearDown();
    }

    template <typename T>
    T& Add() {
        return Eye->Owner().AddComponent<T>();
    }

    /// One that draws at the screen's own size.
    PostEffects& AddPostEffects() {
        auto& post = Add<PostEffects>();
        // With a target width of 1 the height alone decides. The picture becomes 2 * ScreenSize
        // high and, on the square screen set next, equally wide, so no scaling blurs the pixels
        // that are read.
        post.targetResolution[2] = {1, 2 * ScreenSize};
        Screen::Resize(2 * ScreenSize, 2 * ScreenSize);
        return post;
    }
};

TEST_F(ScreenEffects, TheSceneIsDrawnAtTheLevelsResolutionInTheScreensShape) {
    Screen::Open(Platform::DisplayMode::None);
    // Instancing is switched off before the component is added, which then starts at level 1.
    Graphics::SetSupportsInstancing(false);
    auto& post = Add<PostEffects>();
    EXPECT_EQ(post.CurrentResolutionLevel, 1);
    // The picture keeps the screen's shape and covers the level's target in both directions, so
    // the larger of the two ratios wins. For level 2, 2400x1080 is scaled by 720 / 1080 to
    // 1600x720, while 2048x1536 is scaled by 1280 / 2048 to 1280x960. At level 0 the width 853.3
    // loses its fraction.
    const struct {
        Vector2Int Screen;
        int Level;
        Vector2Int Picture;
    } cases[] = {{{1920, 1080}, 2, {1280, 720}}, {{2400, 1080}, 2, {1600, 720}},
                 {{1920, 1080}, 1, {960, 540}},  {{2048, 1536}, 2, {1280, 960}},
                 {{1920, 1080}, 0, {853, 480}},  {{2400, 1080}, 1, {1200, 540}}};
    for (const auto& c : cases) {
        post.CurrentResolutionLevel = c.Level;
        Screen::Resize(c.Screen.x, c.Screen.y);
        RunFrames();
        EXPECT_EQ(post.OutputTexture()->Width(), c.Picture.x);
        EXPECT_EQ(post.OutputTexture()->Height(), c.Picture.y);
        // The smaller picture must not show through to the camera, which goes on reporting the
        // screen's size.
        EXPECT_EQ(Eye->PixelWidth(), c.Screen.x);
    }
}

TEST_F(ScreenEffects, TheDefaultMaterialSoftensSlantedEdgesAndKeepsThePictureUpright) {
    auto& post = AddPostEffects();
    // The tilt gives edges that cross pixels at a slant. The square lies wholly above the middle,
    // so a picture turned upside down would leave (0, 2, 0) black.
    Square({0, 2, 0}, 3, Paint(Color::White)).GetTransform().SetEulerAngles({0, 0, 20});
    const auto greyPixels = [] {
        RunFrames();
        return std::ranges::count_if(Screen::Frame()->Read()->Pixels(), [](const Color& pixel) {
            return pixel.r > 0.15f && pixel.r < 0.75f;
        });
    };
    EXPECT_GT(greyPixels(), 80);
    EXPECT_THAT(SeenAt({0, 2, 0}), LooksLike(Color::White, 0.05f));
    // Without the material the picture is shown unfiltered, and no pixel falls between black and
    // white.
    post.postEffectMat.reset();
    EXPECT_EQ(greyPixels(), 0);
    EXPECT_THAT(SeenAt({0, 2, 0}), LooksLike(Color::White));
}

TEST_F(ScreenEffects, QueuedCopiesEachGetTheFrameLastShownWithItsOverlay) {
    auto& post = AddPostEffects();
    const auto panel = Paint(Color::Green, "Unlit/Transparent");
    Graphics::Overlay().Add(*Eye, [&] {
        Graphics::DrawNow(*Platform::Mesh::Quad(), *panel, Platform::Compose({}, {}, {20, 20, 1}));
    });
    RunFrames();
    // The colour changes after a green frame has been shown. A copy that waited for the next frame
    // to be drawn would therefore come out red.
    panel->SetColor("_Color", Color::Red);

    std::vector<Color> corners;
    const auto note = [&](const auto& copy) { corners.push_back(copy->Read()->Pixel(2, 2)); };
    // Two requests are queued at once and both come back green, so both are served before the next
    // frame is drawn rather than one per frame.
    post.OnPreRenderCalled.assign(2, post.UpdateCamTexture(note));
    RunFrames(2);
    EXPECT_THAT(corners, testing::ElementsAre(Color::Green, Color::Green));
    // The overlay appears in the copies but not in the output texture, which holds the scene
    // alone.
    EXPECT_THAT(post.OutputTexture()->Read()->Pixel(2, 2), LooksLike(Color::Black));
}

TEST_F(ScreenEffects, ABlurredStillNeedsPostEffectsAndGoesWithItsComponent) {
    auto& blur = Make<BlurScreen>();
    blur.Image = Make<Platform::Ui::RawImage>();
    blur.RenderToTarget();
    EXPECT_EQ(blur.TargetTexture, nullptr);

    AddPostEffects();
    Square({2, 2, 0}, 4, Paint(Color::White));
    RunFrames();
    for (const bool withWidgets : {false, true}) {
        blur.BlurUI = withWidgets;
        blur.RenderToTarget();
        // A still without widgets is ready when the call returns. One with widgets has to wait for
        // the coming frame, so its target is empty until then.
        EXPECT_EQ(blur.TargetTexture == nullptr, withWidgets);
        RunFrames();
        ASSERT_NE(blur.Image->GetTexture(), nullptr);
        const auto still = blur.TargetTexture->Read();
        // The square fills one quadrant, and these two pixels lie just outside its two inner
        // edges. The same grey at both shows that the blur spreads alike sideways and up and down.
        EXPECT_NEAR(still->Pixel(61, 96).r, 0.27f, 0.1f);
        EXPECT_NEAR(still->Pixel(96, 61).r, 0.27f, 0.1f);
        EXPECT_GT(still->Pixel(96, 96).r, 0.9f);

        blur.SetEnabled(false);
        EXPECT_EQ(blur.Image->GetTexture(), nullptr);
        blur.SetEnabled(true);
    }
}

TEST_F(ScreenEffects, LightningFlashesTwiceAndLeavesTheLightAsItWas) {
    Screen::Open(Platform::DisplayMode::None);
    Graphics::SetAmbientLight({0.25f, 0.25f, 0.25f});
    Make<Lightening>().FlashInbetween = 1;
    RunSeconds(1);
    // The first sample comes before the loop, so the list begins with the light as it was before
    // the flashes.
    std::vector<float> levels = {Graphics::AmbientLight().r};
    for (int frame = 0; frame < 32; ++frame) {
        RunFrames();
        levels.push_back(Graphics::AmbientLight().r);
    }
    // Only neighbouring repeats are dropped, so the order of the changes survives: up, down, up,
    // down.
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    EXPECT_THAT(levels, testing::ElementsAre(0.25f, 0.5f, 0.25f, 0.5f, 0.25f));
}

TEST_F(ScreenEffects, FogThickensWithDistanceAndSparesTransparentThings) {
    Eye->Orthographic = false;
    Add<DeferredFogEffect>().deferredFog = Shader::Find("Effect/DeferredFog");
    Square({-1, 0, 0}, 1, Paint(Color::Black));
    Square({0, 0, 90}, 500, Paint(Color::Black));
    Square({10, 0, 80}, 9, Paint(Color::Red, "Unlit/Transparent"));
    RunFrames();
    // The squares are black, so what is read is fog alone. The distances are 10 and 100, and at
    // 0.02 per unit the exponents are 0.2 and 2, giving a blue of about 0.145 near and 0.692 far.
    EXPECT_NEAR(SeenAt({-1, 0, 0}).b, 0.8f * (1 - std::exp(-0.2f)), 0.01f);
    EXPECT_NEAR(SeenAt({0, 0, 90}).b, 0.8f * (1 - std::exp(-2.0f)), 0.01f);
    EXPECT_THAT(SeenAt({10, 0, 80}), LooksLike(Color::Red));
}

TEST_F(ScreenEffects, GlowSpillsOverEdgesAndUsesNoMoreTexturesAsTimeGoesOn) {
    auto& glow = Add<QuickGlow>();
    glow.BlurMaterial = Material::Create("Effect/BoxBlur");
    glow.AddMaterial = Material::Create("Effect/Add");
    glow.Intensity = 0.5f;
    Square({}, 4, Paint(Color::Gray));
    RunFrames(3);
    // Counted after three frames, when the textures that the effect keeps exist. Ten more frames
    // must not add to them.
    const int objects = Graphics::DeviceObjectCount();
    RunFrames(10);
    // Grey 0.5 plus the blurred 0.5 times the intensity 0.5 makes 0.75. The next point lies 0.2
    // outside the square, whose edge is at x = 2.
    EXPECT_NEAR(SeenAt({}).r, 0.75f, 0.02f);
    EXPECT_GT(SeenAt({2.2f, 0, 0}).r, 0.04f);
    EXPECT_EQ(Graphics::DeviceObjectCount(), objects);
}

TEST_F(ScreenEffects, OverdrawCountsHiddenSurfacesUntilItIsDisabled) {
    auto& overdraw = Add<ReplacementShaderEffect>();
    overdraw.ReplacementShader = Shader::Find("Effect/Overdraw");
    overdraw.OverDrawColor = {0.25f, 0, 0};
    Square({0, 0, 0}, 2, Paint(Color::Blue));
    Square({0, 0, 1}, 2, Paint(Color::Green, "Unlit/Transparent"));
    RunFrames();
    // Two layers of 0.25 add up to 0.5, although the blue square hides the green one in the normal
    // picture.
    EXPECT_THAT(SeenAt({}), LooksLike({0.5f, 0, 0}));
    overdraw.SetEnabled(false);
    RunFrames();
    EXPECT_THAT(SeenAt({}), LooksLike(Color::Blue));
}

TEST_F(ScreenEffects, AnOscillatorPulsesOnlyItsOwnMesh) {
    const auto coal = Paint(Color::Black, "Lit/VertexColor");
    Square({-2, 0, 0}, 1, coal).Owner().AddComponent<EmissiveOscillator>();
    // Both squares share one material. If the oscillator changed that instead of its own mesh,
    // this one would light up as well.
    Square({2, 0, 0}, 1, coal);
    RunFrames(1, 0.5f);
    EXPECT_THAT(SeenAt({-2, 0, 0}), LooksLike(Color::Black));
    RunFrames(1, 1);
    EXPECT_THAT(SeenAt({-2, 0, 0}), LooksLike(Color::White));
    EXPECT_THAT(SeenAt({2, 0, 0}), LooksLike(Color::Black));
}

TEST_F(ScreenEffects, ACollectionFindsItsShadersAndRefusesUnknownOrDoubleNames) {
    WriteAsset("Assets/Shaders.asset", R"({"Shaders": ["Assets/Shaders/Effect/Add.shader"]})");
    const auto collection = Platform::Assets::Load<ShaderCollection>("Assets/Shaders.asset");
    EXPECT_EQ(collection->GetShader("Effect/Add"), Shader::Find("Effect/Add"));
    // A shader missing from the list is an error even if it could be found by other means.
    EXPECT_THROW(collection->GetShader("Effect/Depth"), Platform::KeyNotFoundError);

    ShaderCollection doubled;
    doubled.Shaders.assign(2, Shader::Find("Effect/Add"));
    // The double entry is accepted on assignment and comes to light at the lookup.
    EXPECT_THROW(doubled.GetShader("Effect/Add"), Platform::ArgumentError);
}

}  // namespace
}  // namespace QELM::Engine
