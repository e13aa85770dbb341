#pragma once

#include <gmock/gmock.h>

#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Screen.h"
#include "tests/support/SceneTest.h"

namespace Tests {

/// Matches a pixel whose red, green and blue are each within `tolerance`.
inline auto LooksLike(const Platform::Color& color, float tolerance = 0.02f) {
    using Platform::Color;
    using testing::Field;
    using testing::FloatNear;
    return testing::AllOf(Field("r", &Color::r, FloatNear(color.r, tolerance)),
                          Field("g", &Color::g, FloatNear(color.g, tolerance)),
                          Field("b", &Color::b, FloatNear(color.b, tolerance)));
}

/// A scene that is really drawn, off screen. The main camera looks along +z from z = -10 onto a
/// black background, and sees x and y from -4 to 4.
class PixelTest : public SceneTest {
protected:
    static constexpr int ScreenSize = 64;

    PixelTest() {
        Platform::RegisterRenderTypes();
        Platform::Screen::Open(Platform::DisplayMode::Offscreen, ScreenSize, ScreenSize);
        Eye = Make<Platform::Camera>("Camera");
        Eye->Owner().SetTag(std::string(Platform::Camera::MainTag));
        Eye->GetTransform().SetPosition({0, 0, -10});
        Eye->Orthographic = true;
        Eye->OrthographicSize = 4;
    }

    void TearDown() override {
        SceneTest::TearDown();
        Platform::Screen::Close();
    }

    static std::shared_ptr<Platform::Material> Paint(const Platform::Color& color,
                                                     std::string_view shader = "Unlit/Opaque") {
        const auto material = Platform::Material::Create(shader);
        material->SetColor("_Color", color);
        return material;
    }

    /// A square that faces the camera.
    static Platform::MeshRenderer& Square(const Platform::Vector3& center, float size,
                                          std::shared_ptr<Platform::Material> material,
                                          Platform::Transform* parent = nullptr) {
        auto& square = Make<Platform::MeshRenderer>("Square", parent);
        square.SetSharedMesh(Platform::Mesh::Quad());
        square.SetSharedMaterial(std::move(material));
        square.GetTransform().SetLocalPosition(center);
        square.GetTransform().SetLocalScale(Platform::Vector3(size));
        return square;
    }

    /// Of the last frame, from the bottom left.
    static Platform::Color PixelAt(int x, int y) {
        return Platform::Screen::Frame()->Read()->Pixel(x, y);
    }

    /// What the last frame shows where the camera sees a point.
    Platform::Color SeenAt(const Platform::Vector3& point) const {
        const Platform::Vector2Int pixel(Eye->WorldToScreenPoint(point));
        return PixelAt(pixel.x, pixel.y);
    }

    Platform::Handle<Platform::Camera> Eye;
};

}  // namespace Tests
