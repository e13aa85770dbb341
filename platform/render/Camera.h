#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

/// Looks along its object's forward axis, and draws every frame while it is enabled. In its own
/// space x is right, y up and z the distance ahead. Screen points are pixels from the bottom left.
class Camera : public Component {
public:
    static constexpr std::string_view MainTag = "MainCamera";

    static void Describe(FieldTable<Camera>& table);

    /// The first enabled camera whose object has the MainTag; null when there is none.
    static Camera* Main();

    /// The enabled ones, by rising Depth.
    static std::vector<Handle<Camera>> InDrawingOrder();

    /// Of the target texture, or else of the screen.
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    /// The object's scale plays no part.
    Matrix4 CameraToWorld() const;
    Matrix4 WorldToCamera() const;

    /// To clip space, where x, y and z each run from -1 to 1.
    Matrix4 Projection() const;

    /// Starts on the near plane.
    Ray ScreenPointToRay(const Vector2& point) const;

    /// z is the distance ahead of the camera, negative for a point behind it.
    Vector3 WorldToScreenPoint(const Vector3& point) const;

    /// Half the width and half the height of what is seen at a distance ahead.
    Vector2 HalfExtentsAt(float distance) const;

    /// Draws every object with `shader` in place of its own, but with its own material's values.
    /// With `matchType`, objects whose shader is of another render type are left out.
    void SetReplacementShader(std::shared_ptr<Shader> shader, bool matchType = false);
    void ResetReplacementShader() { m_replacement.reset(); }

    /// What this camera draws a material with; null when it leaves it out.
    const Shader* ShaderFor(const Material& material) const;

    /// Vertical, in degrees.
    float FieldOfView = 60;
    bool Orthographic = false;

    /// Half the height of what an orthographic camera sees.
    float OrthographicSize = 5;
    float NearClip = 0.3f;
    float FarClip = 1000;
    float Depth = 0;
    uint32_t CullingMask = Layers::All;

    /// Depth is always cleared; without this, the picture of an earlier camera shows through.
    bool ClearsColor = true;
    Color BackgroundColor = Color::Black;

    /// Null for the screen.
    std::shared_ptr<RenderTexture> TargetTexture;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 PixelSize() const { return {PixelWidth(), PixelHeight()}; }
    Vector2 HalfExtentsAt(float distance, float aspect) const;

    std::shared_ptr<Shader> m_replacement;
    bool m_replacementMatchesType = false;

    // Widgets over the world project their points many times a frame, while the camera keeps
    // still: what that takes is kept until the transform's version or the field of view changes.
    mutable Matrix4 m_worldToCamera{1};
    mutable std::optional<uint32_t> m_worldToCameraVersion;
    mutable float m_tanHalfFieldOfView = 0;
    mutable float m_tanOfFieldOfView = NAN;
};

}  // namespace Platform
