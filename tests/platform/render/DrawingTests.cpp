#include "platform/core/Errors.h"
#include "platform/render/Light.h"
#include "platform/render/Png.h"
#include "platform/render/StaticBatch.h"
#include "tests/support/PixelTest.h"

namespace Platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Tests::LooksLike;

Matrix4 At(float x, float y) {
    return Compose({x, y, 0}, IdentityRotation, Vector3(1));
}

class Drawing : public Tests::PixelTest {
protected:
    /// A material of a shader with the given text after the common include.
    std::shared_ptr<Material> Custom(const std::string& name, const std::string& text) {
        WriteAsset("Assets/Shaders/" + name + ".shader", "#include \"Common.glsl\"\n" + text);
        return Material::Create(name);
    }

    static constexpr const char* PlainVertex =
        "@vertex\nvoid main() { gl_Position = ObjectToClip(a_position); }\n@fragment\n";
    /// Colours each instance by its own tint and level.
    static constexpr const char* TintedByLevel = R"(VARYING vec4 v_color;
        @vertex
        in vec4 tintColor;
        in float level;
        void main() { v_color = tintColor * level; gl_Position = ObjectToClip(a_position); }
        @fragment
        void main() { fragColor = v_color; })";
};

TEST_F(Drawing, RightIsRightUpIsUpAndNearHidesFarInBothProjections) {
    Square({2, 2, 0}, 1, Paint(Color::Red));
    Square({0, 0, 5}, 30, Paint(Color::Blue));
    for (const bool orthographic : {true, false}) {
        Eye->Orthographic = orthographic;
        RunFrames();
        const int place = orthographic ? 48 : 43;
        EXPECT_THAT(PixelAt(place, place), LooksLike(Color::Red));
        EXPECT_THAT(PixelAt(ScreenSize - place, place), LooksLike(Color::Blue));
        EXPECT_THAT(PixelAt(place, ScreenSize - place), LooksLike(Color::Blue));
    }
    EXPECT_THAT(Logged.Errors(), IsEmpty());
}

TEST_F(Drawing, OnlyTheClockwiseSideShowsEvenWhenMirrored) {
    Square({-2, 0, 0}, 1, Paint(Color::Red));
    Square({0, 0, 0}, 1, Paint(Color::Red)).GetTransform().SetEulerAngles({0, 180, 0});
    Square({2, 0, 0}, 1, Paint(Color::Red)).GetTransform().SetLocalScale({-1, 1, 1});
    RunFrames();
    EXPECT_THAT(SeenAt({-2, 0, 0}), LooksLike(Color::Red));
    EXPECT_THAT(SeenAt({0, 0, 0}), LooksLike(Color::Black));
    EXPECT_THAT(SeenAt({2, 0, 0}), LooksLike(Color::Red));
}

TEST_F(Drawing, TransparentThingsBlendFromFarToNearUnlessOrderOrQueueSayOtherwise) {
    auto& near = Square({0, 0, 0}, 2, Paint({1, 0, 0, 0.5f}, "Unlit/Transparent"));
    auto& far = Square({0, 0, 1}, 2, Paint({0, 1, 0, 0.5f}, "Unlit/Transparent"));
    Square({0, 0, 2}, 2, Paint(Color::Blue));
    RunFrames();
    EXPECT_THAT(SeenAt({}), LooksLike({0.5f, 0.25f, 0.25f}));

    far.SortingOrder = 1;
    RunFrames();
    EXPECT_THAT(SeenAt({}), LooksLike({0.25f, 0.5f, 0.25f}));

    near.SharedMaterial()->SetQueue(RenderQueue::Transparent + 1);
    near.SharedMaterial()->SetInt("_Dst", static_cast<int>(BlendFactor::One));
    RunFrames();
    EXPECT_THAT(SeenAt({}), LooksLike({0.5f, 0.5f, 0.5f}));
}

TEST_F(Drawing, AnInstancedDrawIsOneCallWithACopyOfEachInstancesValues) {
    const auto material = Custom("Tinted", TintedByLevel);
    std::vector<Matrix4> matrices = {At(-2, 0), At(0, 0), At(2, 0)};
    EXPECT_THROW(Graphics::DrawMeshInstanced(Mesh::Quad(), matrices, material),
                 InvalidOperationError);

    material->EnableInstancing = true;
    PropertyBlock block;
    block.SetVectorArray("tintColor",
                         std::vector<Vector4>{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}});
    block.SetFloatArray("level", std::vector{1.0f, 0.5f, 1.0f});
    Graphics::DrawMeshInstanced(Mesh::Quad(), std::span(matrices).first(2), material, 0, &block);
    matrices[0] = At(0, 3);
    block.SetColor("tintColor", Color::Yellow);
    Graphics::DrawMesh(Mesh::Quad(), At(0, -2), material, 0, &block);
    RunFrames();

    EXPECT_THAT(SeenAt({-2, 0, 0}), LooksLike(Color::Red));
    EXPECT_THAT(SeenAt({0, 0, 0}), LooksLike({0, 0.5f, 0}));
    EXPECT_THAT(SeenAt({2, 0, 0}), LooksLike(Color::Black));
    EXPECT_THAT(SeenAt({0, -2, 0}), LooksLike(Color::Yellow));
    EXPECT_EQ(Graphics::Stats().DrawCalls, 2);
    EXPECT_EQ(Graphics::Stats().Instances, 3);

    RunFrames();
    EXPECT_EQ(Graphics::Stats().DrawCalls, 0);
}

TEST_F(Drawing, AnInstancedDrawWithBoxesDrawsOnlyTheInstancesThatItsCameraSeesWithTheirValues) {
    const auto material = Custom("Leveled", TintedByLevel);
    material->EnableInstancing = true;
    const std::vector<Matrix4> matrices = {At(-20, 0), At(-2, 0), At(20, 0), At(2, 0)};
    std::vector<Bounds> boxes;
    for (const Matrix4& matrix : matrices) {
        boxes.push_back(Bounds::FromCenter(PositionOf(matrix), Vector3(1)));
    }
    PropertyBlock block;
    block.SetVectorArray(
        "tintColor", std::vector<Vector4>{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}});
    // Too short for the last instance, which gets zero as it would unculled.
    block.SetFloatArray("level", std::vector{1.0f, 0.5f, 1.0f});
    const auto draw = [&] {
        Graphics::DrawMeshInstanced(Mesh::Quad(), matrices, material, 0, &block, 0, boxes);
        RunFrames();
    };
    draw();
    EXPECT_THAT(SeenAt({-2, 0, 0}), LooksLike({0, 0.5f, 0}));
    EXPECT_THAT(SeenAt({2, 0, 0}), LooksLike(Color::Black));
    EXPECT_EQ(Graphics::Stats().DrawCalls, 1);
    EXPECT_EQ(Graphics::Stats().Instances, 2);

    // A box that is not finite says nothing of where its instance is, and so does not hide it.
    boxes[1] = Bounds::FromCenter({-20, 0, 0}, Vector3(NAN));
    boxes[3] = Bounds::FromCenter({20, 0, 0}, Vector3(1));
    draw();
    EXPECT_THAT(SeenAt({-2, 0, 0}), LooksLike({0, 0.5f, 0}));
    EXPECT_EQ(Graphics::Stats().Instances, 1);

    boxes[1] = boxes[3];
    draw();
    EXPECT_EQ(Graphics::Stats().DrawCalls, 0);

    boxes.pop_back();
    EXPECT_THROW(draw(), ArgumentError);
}

TEST_F(Drawing, RenderersAreDrawnWhileEnabledHoweverManyCameAndWent) {
    std::vector<MeshRenderer*> squares;
    for (int i = 0; i < 6; ++i) {
        squares.push_back(&Square({i - 2.5f, 0, 0}, 0.8f, Paint(Color::Red)));
    }
    const auto shown = [&] {
        std::vector<bool> seen;
        for (int i = 0; i < 6; ++i) {
            seen.push_back(SeenAt({i - 2.5f, 0, 0}) == Color::Red);
        }
        return seen;
    };
    for (const int i : {0, 1, 3, 4}) {
        squares[i]->SetEnabled(false);
    }
    RunFrames();
    EXPECT_THAT(shown(), ElementsAre(false, false, true, false, false, true));

    // Those left were moved up when the gaps closed, and are still found where they now stand.
    squares[1]->SetEnabled(true);
    squares[5]->SetEnabled(false);
    RunFrames();
    EXPECT_THAT(shown(), ElementsAre(false, true, true, false, false, false));
}

TEST_F(Drawing, ARepeatedDrawShowsTheArraysItWasGivenWhetherTheyChangedOrNot) {
    const auto shader = [&](const std::string& name, const char* lift) {
        return Custom(name,
                      "uniform float shift;\nuniform vec4 tint;\n@vertex\nvoid main() {"
                      " gl_Position = ObjectToClip(a_position + vec3(shift, " +
                          std::string(lift) +
                          ", 0.0)); }\n@fragment\nvoid main() { fragColor = tint; }\n");
    };
    const auto level = shader("Shifted", "0.0");
    const auto raised = shader("ShiftedUp", "2.0");
    PropertyBlock block;
    block.SetFloat("shift", -2);
    block.SetColor("tint", Color::Red);
    Graphics::DrawMesh(Mesh::Quad(), Matrix4(1), level, 0, &block);
    Graphics::DrawMesh(Mesh::Quad(), Matrix4(1), raised, 0, &block);
    block.SetFloat("shift", 2);
    block.SetColor("tint", Color::Blue);
    Graphics::DrawMesh(Mesh::Quad(), Matrix4(1), level, 0, &block);
    Graphics::DrawMesh(Mesh::Quad(), At(0, -2), level, 0, &block);
    RunFrames();

    EXPECT_THAT(SeenAt({-2, 0, 0}), LooksLike(Color::Red));
    EXPECT_THAT(SeenAt({-2, 2, 0}), LooksLike(Color::Red));
    EXPECT_THAT(SeenAt({2, 0, 0}), LooksLike(Color::Blue));
    EXPECT_THAT(SeenAt({2, -2, 0}), LooksLike(Color::Blue));
    EXPECT_THAT(SeenAt({0, 0, 0}), LooksLike(Color::Black));
    EXPECT_EQ(Graphics::Stats().DrawCalls, 4);
}

TEST_F(Drawing, LongArraysReachAShaderThroughAUniformBlock) {
    const auto material = Custom("Package", R"(
        layout(std140) uniform Package { mat4 worldMatrix[100]; float level[100]; int slot; };
        @vertex
        void main() { gl_Position = _ViewProjection * worldMatrix[slot] * vec4(a_position, 1.0); }
        @fragment
        void main() { fragColor = vec4(level[slot]); })");
    std::vector<Matrix4> matrices(100);
    std::vector<float> levels(100);
    matrices[99] = At(2, -2);
    levels[99] = 0.5f;
    PropertyBlock block;
    block.SetMatrixArray("worldMatrix", matrices);
    block.SetFloatArray("level", levels);
    block.SetInt("slot", 99);
    Graphics::DrawMesh(Mesh::Quad(), Matrix4(1), material, 0, &block);
    RunFrames();
    EXPECT_THAT(SeenAt({2, -2, 0}), LooksLike(Color::Gray));
}

TEST_F(Drawing, TheBlockGoesBeforeTheMaterialAndTheMaterialBeforeTheGlobals) {
    const auto material = Custom("Sources", std::string(PlainVertex) + R"(uniform float r, g, b;
        void main() { fragColor = vec4(r, g, b, 1.0); })");
    PropertyBlock block;
    for (const char* name : {"r", "g", "b"}) {
        Graphics::Globals().SetFloat(name, 0.25f);
    }
    material->SetFloat("r", 0.5f);
    material->SetFloat("g", 0.5f);
    block.SetFloat("r", 1);
    Graphics::DrawMesh(Mesh::Quad(), Matrix4(1), material, 0, &block);
    RunFrames();
    EXPECT_THAT(SeenAt({}), LooksLike({1, 0.5f, 0.25f}));
}

TEST_F(Drawing, KeywordsChooseAVariantForOneCopyOfAMaterial) {
    const auto plain = Custom("Variants", std::string(PlainVertex) + R"(
        #ifdef GREEN
        void main() { fragColor = vec4(0.0, 1.0, 0.0, 1.0); }
        #else
        void main() { fragColor = vec4(1.0, 0.0, 0.0, 1.0); }
        #endif)");
    Square({-2, 0, 0}, 1, plain);
    Material& copy = *Square({2, 0, 0}, 1, plain).OwnMaterial();
    copy.EnableKeyword("GREEN");
    RunFrames();
    EXPECT_THAT(SeenAt({-2, 0, 0}), LooksLike(Color::Red));
    EXPECT_THAT(SeenAt({2, 0, 0}), LooksLike(Color::Green));

    const int objects = Graphics::DeviceObjectCount();
    copy.EnableKeyword("NEVER_MENTIONED");
    RunFrames();
    EXPECT_EQ(Graphics::DeviceObjectCount(), objects);
}

TEST_F(Drawing, FlattenedShadowsDoNotDarkenOneAnother) {
    Eye->BackgroundColor = Color::White;
    const auto shadow = Custom("Shadow", "@once\n@zwrite Off\n@blend SrcAlpha OneMinusSrcAlpha\n" +
                                             std::string(PlainVertex) +
                                             "void main() { fragColor = vec4(0, 0, 0, 0.5); }");
    Square({}, 2, shadow);
    Square({}, 2, shadow);
    RunFrames(2);
    EXPECT_THAT(SeenAt({}), LooksLike(Color::Gray));
}

TEST_F(Drawing, TexturesStartBottomLeftFollowEditsAndKeepHalfFloats) {
    const auto material = Paint(Color::White);
    Square({}, 8, material);
    const auto picture = std::make_shared<Texture>(2, 2);
    picture->Sampling.Filter = TextureFilter::Point;
    picture->SetPixels(std::vector{Color::Red, Color::Green, Color::Blue, Color::White});
    material->SetTexture("_MainTex", picture);
    RunFrames();
    EXPECT_THAT(PixelAt(5, 5), LooksLike(Color::Red));
    EXPECT_THAT(PixelAt(5, 60), LooksLike(Color::Blue));

    picture->SetPixel(0, 0, Color::Yellow);
    RunFrames();
    EXPECT_THAT(PixelAt(5, 5), LooksLike(Color::Yellow));

    // 4, -2, 0.5 and 1 as little-endian halves.
    const uint8_t texel[] = {0x00, 0x44, 0x00, 0xC0, 0x00, 0x38, 0x00, 0x3C};
    material->SetTexture("_MainTex",
                         std::make_shared<Texture>(1, 1, TextureFormat::RgbaHalf, texel));
    material->SetColor("_Color", {0.125f, -0.5f, 0.5f});
    RunFrames();
    EXPECT_THAT(SeenAt({}), LooksLike({0.5f, 1, 0.25f}));
}

TEST_F(Drawing, IndicesReachBeyondSixteenBitsAndBadOnesAreRefused) {
    const auto mesh = std::make_shared<Mesh>();
    mesh->Name = "large";
    mesh->Edit().Positions.resize(70000);
    mesh->Edit().Append(Mesh::Quad()->Data(), Matrix4(1));
    Square({}, 2, Paint(Color::Red)).SetSharedMesh(mesh);
    RunFrames();
    EXPECT_THAT(SeenAt({}), LooksLike(Color::Red));

    mesh->Edit().Indices().back() = 80000;
    RunFrames(3);
    EXPECT_THAT(SeenAt({}), LooksLike(Color::Black));
    EXPECT_THAT(Logged.Errors(), testing::ElementsAre(HasSubstr("\"large\"")));
}

TEST_F(Drawing, AMeshKeptOnTheDeviceStillDrawsWithoutItsData) {
    const auto mesh = std::make_shared<Mesh>(Mesh::Quad()->Data());
    mesh->KeepOnDeviceOnly();
    Square({}, 2, Paint(Color::Red)).SetSharedMesh(mesh);
    RunFrames(2);
    EXPECT_THAT(mesh->Data().Positions, IsEmpty());
    EXPECT_THAT(SeenAt({}), LooksLike(Color::Red));
}

TEST_F(Drawing, LightsBrightenWhatFacesThem) {
    Square({-2, 0, 0}, 1, Paint(Color::Gray, "Lit/VertexColor"));
    const auto brightness = [&] {
        RunFrames();
        return SeenAt({-2, 0, 0}).r;
    };
    const float unlit = brightness();
    Light& light = Make<Light>();
    EXPECT_GT(brightness(), unlit + 0.2f);
    light.GetTransform().SetEulerAngles({0, 180, 0});
    EXPECT_NEAR(brightness(), unlit, 0.01f);

    light.Type = LightType::Point;
    light.GetTransform().SetPosition({-2, 0, -3});
    EXPECT_GT(brightness(), unlit + 0.15f);
    light.Range = 2;
    Graphics::SetAmbientLight(Color::Black);
    EXPECT_NEAR(brightness(), 0, 0.01f);
}

TEST_F(Drawing, AStaticBatchDrawsTheSamePictureWithOneCallAMaterial) {
    Make<Light>().GetTransform().SetEulerAngles({20, 30, 0});
    Transform& root = SceneObject::Create("Root").GetTransform();
    root.SetLocalScale({1, 0.5f, 1});
    const std::shared_ptr<Material> materials[] = {Paint(Color::Red, "Lit/VertexColor"),
                                                   Paint(Color::Green, "Lit/VertexColor")};
    std::vector<MeshRenderer*> squares;
    for (int i = 0; i < 6; ++i) {
        squares.push_back(&Square({i - 3, 0, 0}, 1, materials[i % 2], &root));
        squares[i]->GetTransform().SetLocalEulerAngles({i * 8, 0, 0});
    }
    squares[2]->GetTransform().SetLocalScale({-1, 1, 1});
    const auto colors = [&] {
        RunFrames();
        std::vector<Color> seen;
        for (int i = 0; i < 6; ++i) {
            seen.push_back(SeenAt({i - 3, 0, 0}));
        }
        return seen;
    };
    const std::vector<Color> apart = colors();
    StaticBatch::Combine(root.Owner());
    EXPECT_EQ(colors(), apart);
    EXPECT_EQ(Graphics::Stats().DrawCalls, 2);

    DestroyNow(squares[0]->Owner());
    squares[1]->SetSharedMaterial(Paint(Color::Blue));
    EXPECT_THAT(colors(), testing::ElementsAre(Color::Black, Color::Blue, apart[2], apart[3],
                                               apart[4], apart[5]));
}

TEST_F(Drawing, LinesComeAfterTheSceneAndTheOverlayAfterThemInPixels) {
    Square({}, 8, Paint(Color::Blue));
    const auto ink = Material::Create("Unlit/CameraLine");
    const auto panel = Paint(Color::Green, "Unlit/Transparent");
    const LineSegment line{{-4, 0.06f, 5}, {4, 0.06f, 5}, Color::Red};
    Graphics::AfterScene().Add(*Eye, [&](Camera&) { Graphics::DrawLines({&line, 1}, *ink); });
    Graphics::Overlay().Add(*Eye, [&] {
        Graphics::DrawNow(*Mesh::Quad(), *panel, Compose({10, 30, 0}, {}, {20, 20, 1}));
    });
    RunFrames();
    EXPECT_THAT(PixelAt(20, 32), LooksLike(Color::Red));
    EXPECT_THAT(PixelAt(19, 32), LooksLike(Color::Green));
    EXPECT_THAT(PixelAt(19, 39), LooksLike(Color::Green));
    EXPECT_THAT(PixelAt(19, 40), LooksLike(Color::Blue));
}

TEST_F(Drawing, WhatCannotBeLoadedOrCompiledIsNamedOnceAndShowsAsMagenta) {
    WriteAsset("Assets/Torn.png", "\x89PNG and no more");
    WriteAsset("Assets/Torn.mat",
               R"({"Shader": "Unlit/Opaque", "Properties": {"_MainTex": "Assets/Torn.png"}})");
    Square({-2, 0, 0}, 1, Material::Create("No/Such"));
    Square({2, 0, 0}, 2, Assets::Load<Material>("Assets/Torn.mat"));
    Square({0, 0, 0}, 1, Custom("Typo", std::string(PlainVertex) + "void main() { oops; }"));
    RunFrames(3);
    EXPECT_THAT(Logged.Errors(),
                testing::ElementsAre(HasSubstr("No/Such"), HasSubstr("Assets/Torn.png"),
                                     testing::AllOf(HasSubstr("Typo"), HasSubstr("0:5("))));
    for (const Vector3& point : {Vector3(-2, 0, 0), Vector3(0), Vector3(2.2f, 0.2f, 0)}) {
        EXPECT_THAT(SeenAt(point), LooksLike(Color::Magenta));
    }
}

TEST_F(Drawing, EveryShippedShaderCompiles) {
    const std::vector<std::string> addresses = Assets::List("Assets/Shaders");
    ASSERT_THAT(addresses, testing::Not(IsEmpty()));
    for (const std::string& address : addresses) {
        if (address.ends_with(".shader")) {
            Square({}, 1, std::make_shared<Material>(Assets::Load<Shader>(address)));
        }
    }
    for (const char* shape : {"GLOW", "DISC", "RING", "PUFF", "TEXTURED", "LIT"}) {
        Square({}, 1, Material::Create("Particles/Blended")).SharedMaterial()->EnableKeyword(shape);
    }
    RunFrames();
    EXPECT_THAT(Logged.Errors(), IsEmpty());
}

TEST_F(Drawing, DeviceObjectsGoWithTheirResources) {
    Square({}, 1, Paint(Color::Red));
    RunFrames();
    const int before = Graphics::DeviceObjectCount();

    auto& square = Square({}, 1, Paint(Color::White));
    square.SetSharedMesh(std::make_shared<Mesh>(Mesh::Quad()->Data()));
    square.SharedMaterial()->SetTexture("_MainTex", std::make_shared<Texture>(4, 4));
    Graphics::Blit(Screen::Frame(), RenderTexture::Temporary(8, 8));
    RunFrames();
    EXPECT_GT(Graphics::DeviceObjectCount(), before);

    Destroy(square.Owner());
    RunFrames(20);
    EXPECT_EQ(Graphics::DeviceObjectCount(), before);
}

TEST_F(Drawing, HeldFramesDrawNothingAndKeepTheLastPictureUntilLetGo) {
    MeshRenderer& square = Square({}, 1, Paint(Color::Red));
    RunFrames();
    Screen::HoldFrames(true);
    square.SetEnabled(false);
    RunFrames(3);
    EXPECT_THAT(SeenAt({}), LooksLike(Color::Red));

    Screen::HoldFrames(false);
    RunFrames();
    EXPECT_THAT(SeenAt({}), testing::Not(LooksLike(Color::Red)));
}

TEST_F(Drawing, AScreenshotIsTheLastFrameUprightOpaqueAndOfTheScreensSize) {
    const Tests::TemporaryFolder folder;
    Screen::Resize(128, 32);
    Square({0, 3, 0}, 2, Paint(Color::Red.WithAlpha(0)));
    RunFrames();
    Screen::SaveScreenshot(folder.Path() / "shot.png");
    const auto picture = Png::Read(Files::Read(folder.Path() / "shot.png"));
    EXPECT_EQ(picture->Width(), 128);
    EXPECT_EQ(picture->Pixel(64, 30), Color::Red);
    EXPECT_EQ(picture->Pixel(64, 1), Color::Black);
}

TEST_F(Drawing, WithoutADisplayNothingIsDrawnAndResourcesOutliveTheContext) {
    Square({}, 1, Paint(Color::Red));
    Square({50, 0, 0}, 1, Paint(Color::Red));
    RunFrames();
    EXPECT_EQ(Graphics::Stats().DrawCalls, 1);

    Screen::Open(DisplayMode::None);
    Graphics::DrawMesh(Mesh::Quad(), At(0, 0), Paint(Color::Red));
    RunFrames();
    EXPECT_EQ(Graphics::Stats().DrawCalls, 0);
    EXPECT_EQ(Graphics::DeviceObjectCount(), 0);
    EXPECT_THROW(Screen::SaveScreenshot("never.png"), InvalidOperationError);

    Screen::Open(DisplayMode::Offscreen, ScreenSize, ScreenSize);
    RunFrames();
    EXPECT_THAT(SeenAt({}), LooksLike(Color::Red));
    EXPECT_THAT(Logged.Errors(), IsEmpty());
}

TEST(Screen, WithoutGlTheErrorSaysWhatToUse) {
    setenv("SDL_VIDEO_EGL_DRIVER", "libNoSuchDriver.so", 1);
    setenv("SDL_VIDEO_GL_DRIVER", "libNoSuchDriver.so", 1);
    EXPECT_THAT([] { Screen::Open(DisplayMode::Offscreen); },
                testing::ThrowsMessage<Error>(HasSubstr("--display none")));
    unsetenv("SDL_VIDEO_EGL_DRIVER");
    unsetenv("SDL_VIDEO_GL_DRIVER");
}

}  // namespace
}  // namespace Platform
