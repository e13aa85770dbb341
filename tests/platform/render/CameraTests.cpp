#include "platform/core/Errors.h"
#include "platform/render/CameraEffect.h"
#include "tests/support/PixelTest.h"

namespace Platform {
namespace {

using Cameras = Tests::PixelTest;
using Tests::LooksLike;

/// Multiplies the picture by a colour, and notes each call.
class Filter : public CameraEffect {
public:
    void OnPreRender() override { Calls += "pre "; }
    void OnPostRender() override { Calls += "post "; }
    Stage ImageStage() const override { return When; }
    void OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                       const std::shared_ptr<RenderTexture>& destination) override {
        Calls += "image ";
        if (!Look) {
            throw Error("no material");
        }
        Graphics::Blit(source, destination, Look.get());
    }

    Stage When = Stage::Final;
    std::shared_ptr<Material> Look;
    std::string Calls;
};

TEST_F(Cameras, ScreenPointsRaysAndPixelsAgree) {
    Screen::Resize(200, 100);
    Eye->GetTransform().SetPosition({3, 8, -6});
    Eye->GetTransform().SetEulerAngles({51, -15, 0});
    Eye->GetTransform().SetLocalScale(Vector3(3));
    const Vector3 point(3, 0, 1);
    Square(point, 0.5f, Paint(Color::Red));
    for (const bool orthographic : {false, true}) {
        Eye->Orthographic = orthographic;
        RunFrames();
        EXPECT_THAT(SeenAt(point), LooksLike(Color::Red));

        const Vector3 onScreen = Eye->WorldToScreenPoint(point);
        EXPECT_GT(onScreen.x, 100);
        EXPECT_NEAR(onScreen.z, Dot(point - Vector3(3, 8, -6), Eye->GetTransform().Forward()),
                    1e-4);
        const Ray ray = Eye->ScreenPointToRay(Vector2(onScreen));
        const float distance = ray.DistanceToPlane(Vector3(0), Direction::Up).value();
        EXPECT_LT(Distance(ray.PointAt(distance), point), 1e-3);
    }
}

TEST_F(Cameras, ScreenPointsFollowEveryChangeOfTheCameraAsANewOneWouldSeeThem) {
    auto& rig = SceneObject::Create("Rig");
    Eye->GetTransform().SetParent(&rig.GetTransform());
    Eye->Orthographic = false;
    const Vector3 point(1, 2, 3);
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"rig moved",
         [&] {
             rig.GetTransform().SetPosition({0, 1, -2});
         }},
        {"rig turned",
         [&] {
             rig.GetTransform().SetEulerAngles({10, 20, 0});
         }},
        {"eye moved",
         [&] {
             Eye->GetTransform().SetLocalPosition({1, 0, -9});
         }},
        {"zoomed", [&] { Eye->FieldOfView = 35; }},
        {"orthographic", [&] { Eye->Orthographic = true; }},
    };
    for (const auto& [name, change] : changes) {
        Eye->WorldToScreenPoint(point);
        change();
        auto& fresh = Make<Camera>("Fresh");
        fresh.GetTransform().SetPosition(Eye->GetTransform().Position());
        fresh.GetTransform().SetRotation(Eye->GetTransform().Rotation());
        fresh.FieldOfView = Eye->FieldOfView;
        fresh.Orthographic = Eye->Orthographic;
        fresh.OrthographicSize = Eye->OrthographicSize;
        EXPECT_EQ(Eye->WorldToScreenPoint(point), fresh.WorldToScreenPoint(point)) << name;
        DestroyNow(fresh.Owner());
    }
}

TEST_F(Cameras, TheyDrawByDepthEachItsOwnLayersIntoItsOwnTarget) {
    auto& mirror = Make<Camera>("Mirror");
    mirror.Depth = -1;
    mirror.CullingMask = Layers::MaskOf(Layers::Props);
    mirror.TargetTexture = std::make_shared<RenderTexture>(8, 8, 16);
    Eye->CullingMask = Layers::MaskOf(Layers::Default);
    Square({0, 0, 2}, 100, Paint(Color::Green)).Owner().SetLayer(Layers::Props);
    Graphics::DrawMesh(Mesh::Quad(), Compose({3, 3, 0}, {}, Vector3(1)), Paint(Color::Red), 3);
    Square({0, 0, 1}, 2, Paint(Color::White))
        .SharedMaterial()
        ->SetTexture("_MainTex", mirror.TargetTexture);
    RunFrames();
    EXPECT_THAT(SeenAt({}), LooksLike(Color::Green));
    EXPECT_THAT(SeenAt({3, 3, 0}), LooksLike(Color::Black));
    EXPECT_EQ(Camera::Main(), Eye.Get());
}

TEST_F(Cameras, AFrameWithoutOneIsBlack) {
    Eye->BackgroundColor = Color::Red;
    RunFrames();
    Eye->SetEnabled(false);
    RunFrames();
    EXPECT_THAT(PixelAt(1, 1), LooksLike(Color::Black));
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(Cameras, AReplacementShaderCanLeaveOutOtherRenderTypes) {
    Square({-2, 0, 0}, 1, Paint(Color::Red, "Lit/VertexColor"));
    Square({2, 0, 0}, 1, Paint(Color::Green, "Unlit/Transparent"));
    for (const bool matchType : {false, true}) {
        Eye->SetReplacementShader(Shader::Find("Unlit/Opaque"), matchType);
        RunFrames();
        EXPECT_THAT(SeenAt({-2, 0, 0}), LooksLike(Color::Red));
        EXPECT_THAT(SeenAt({2, 0, 0}), LooksLike(matchType ? Color::Black : Color::Green));
    }
}

TEST_F(Cameras, EffectsChainAtTheirStagesAndOneThatFailsIsPassedOver) {
    Square({0, 2, 0}, 2, Paint(Color::White));
    Square({0, -2, 0}, 2, Paint(Color::White, "Unlit/Transparent"));
    Square({0, 2, 1}, 2, Paint(Color::Red, "Unlit/Transparent"));
    auto& last = Eye->Owner().AddComponent<Filter>();
    last.Look = Paint({0.5f, 1, 1});
    Eye->Owner().AddComponent<Filter>();
    auto& early = Eye->Owner().AddComponent<Filter>();
    early.When = CameraEffect::Stage::BeforeTransparent;
    early.Look = Paint({1, 0.5f, 1});
    RunFrames();
    EXPECT_THAT(SeenAt({0, 2, 0}), LooksLike({0.5f, 0.5f, 1}));
    EXPECT_THAT(SeenAt({0, -2, 0}), LooksLike({0.5f, 1, 1}));
    EXPECT_EQ(last.Calls, "pre image post ");
    EXPECT_THAT(Logged.Errors(), testing::ElementsAre(testing::HasSubstr("no material")));
}

}  // namespace
}  // namespace Platform
