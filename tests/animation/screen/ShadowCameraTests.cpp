/*
 * Checks a shadow map that a separate camera draws along the sun's direction, by comparing the
 * brightness of ground points seen from straight above. The fixture lays out terrain, sun and
 * shadow camera; the tests then add slabs, turn the sun or remove it. A refresh draws the map
 * once, and later frames go on using it.
 */
#include "animation/screen/ShadowCamera.h"
#include "platform/render/Light.h"
#include "tests/support/PixelTest.h"

namespace QELM::Engine {
namespace {

using Platform::Color;
using Platform::Vector3;
namespace Layers = Platform::Layers;

/// Seen from above: level ground and a sun that shines towards +z at 45 degrees.
class Shadows : public Tests::PixelTest {
protected:
    // Sun and Shadow are members with initialisers, so both exist before this body turns the sun.
    // The view is 32 units high and takes in the ground, which spans 0 to 31 each way.
    Shadows() {
        Sun.GetTransform().SetEulerAngles({45, 0, 0});
        Eye->GetTransform().SetPosition({15.5f, 20, 15.5f});
        Eye->GetTransform().SetEulerAngles({90, 0, 0});
        Eye->OrthographicSize = 16;
        Slab({15.5f, 0, 15.5f}, 31, Layers::Terrain);
    }

    static void Slab(const Vector3& center, float size, int layer) {
        auto& slab = Square(center, size, Paint(Color::Gray, "Lit/VertexColor"));
        slab.GetTransform().SetEulerAngles({90, 0, 0});
        slab.Owner().SetLayer(layer);
    }

    float BrightnessAt(float x, float z) const { return SeenAt({x, 0, z}).r; }

    Platform::Light& Sun = Make<Platform::Light>("Sun");
    ShadowCamera& Shadow = Make<ShadowCamera>("shadowCam");
};

TEST_F(Shadows, PropsShadeTheGroundBehindThemForAsLongAsTheComponentIsEnabled) {
    // At 45 degrees a slab 3 units up throws its shadow 3 units further along z, from 20 to 23.
    // The slab on the Dynamic layer must throw none.
    Slab({8, 3, 20}, 2, Layers::Props);
    Slab({24, 3, 20}, 2, Layers::Dynamic);
    RunFrames();
    const float open = BrightnessAt(8, 23);

    // The second round shows that the effect can be switched on again after it was disabled.
    for (int round = 0; round < 2; ++round) {
        Shadow.SetEnabled(true);
        Shadow.Refresh();
        RunFrames(3);
        EXPECT_LT(BrightnessAt(8, 23), open - 0.15f);
        for (const auto& [x, z] : {std::pair(8, 20), {8, 17}, {24, 23}, {1, 1}, {30, 30}}) {
            EXPECT_EQ(BrightnessAt(x, z), open) << x << ", " << z;
        }
        // One call each for the ground and the two slabs: the map itself is not drawn again in
        // this frame.
        EXPECT_EQ(Platform::Graphics::Stats().DrawCalls, 3);

        Shadow.SetEnabled(false);
        RunFrames();
        EXPECT_EQ(BrightnessAt(8, 23), open);
    }
    EXPECT_THAT(Logged.Errors(), testing::IsEmpty());
}

TEST_F(Shadows, TheCameraBacksAwayFromTheCentreAgainstTheLight) {
    Shadow.LowResLevel = true;
    Shadow.Init();
    // With the sun overhead the camera stands 10 above the centre. At 45 degrees it moves back by
    // 7.75, half of 15.5, and up by as much, to 17.75. Turning the sun by 90 degrees moves the
    // shift from z to x.
    const std::pair<Vector3, Vector3> cases[] = {{{90, 0, 0}, {15.5f, 10, 15.5f}},
                                                 {{45, 0, 0}, {15.5f, 17.75f, 7.75f}},
                                                 {{45, 90, 0}, {7.75f, 17.75f, 15.5f}}};
    for (const auto& [angles, position] : cases) {
        Sun.GetTransform().SetEulerAngles(angles);
        Shadow.UpdateShadowCam();
        EXPECT_LT(Platform::Distance(Shadow.GetTransform().Position(), position), 0.01f);
    }
    EXPECT_EQ(Platform::Graphics::Globals().GetTexture("_ShadowMap")->Width(), 512);
}

TEST_F(Shadows, WithoutASunNothingIsPublished) {
    // Sun is a plain reference and dangles after this line, so nothing below may use it.
    Platform::DestroyNow(Sun.Owner());
    Shadow.Refresh();
    RunFrames(4);
    EXPECT_FALSE(Platform::Graphics::Globals().Has("_ShadowVPMatrix"));
    EXPECT_FALSE(Shadow.shadowCam->Enabled());
    EXPECT_THAT(Logged.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace QELM::Engine
