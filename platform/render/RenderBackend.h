#pragma once

#include <optional>
#include <span>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"

namespace Platform {

/// One pass over one sub-mesh, once for each matrix.
struct DrawCall {
    const Mesh& Geometry;
    int SubMesh;
    const Shader& Program;
    int Pass;
    const Material& Look;
    const PropertyBlock* Block;
    const PropertyBlock& Globals;
    std::span<const Matrix4> Matrices;

    /// For full-screen passes: neither test nor write depth, whatever the shader says.
    bool IgnoreDepth = false;

    /// The value that the shader gets under a name, or null.
    const PropertyBlock::Value* Find(PropertyName name) const;
    int Resolve(const PassSetting& setting) const;
};

/// What the renderer asks of a device. This base is the back end that draws nothing: everything
/// above it runs alike with and without a display.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    /// The back end that Screen::Open chose.
    static RenderBackend& Current();
    static void SetCurrent(std::unique_ptr<RenderBackend> backend);

    /// Draws and clears go to `target` until the next call that names a texture.
    virtual void SetTarget(const RenderTexture& /*target*/) {}

    /// Clears depth and stencil, and the colour when one is given.
    virtual void Clear(const std::optional<Color>& /*color*/) {}
    virtual void Draw(const DrawCall& /*call*/) {}
    virtual void Copy(const RenderTexture& /*source*/, const RenderTexture& /*destination*/) {}
    virtual void Read(const RenderTexture& /*source*/, std::span<uint8_t> /*rgba*/) {}

    /// Ends a frame, and shows it when there is a window.
    virtual void Present(const RenderTexture& /*frame*/) {}

    virtual bool DrawsAnything() const { return false; }
    virtual int LiveObjectCount() const { return 0; }

    /// In pixels; none without a window.
    virtual std::optional<Vector2Int> WindowSize() const { return std::nullopt; }
    virtual void ResizeWindow(int /*width*/, int /*height*/) {}
    virtual bool IsFullScreen() const { return false; }
    virtual void SetFullScreen(bool /*fullScreen*/) {}
    virtual float Dpi() const { return 0; }
};

}  // namespace Platform
