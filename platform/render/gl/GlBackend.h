/*
 * Declares the OpenGL ES side of RenderBackend. Drawing goes through GlMesh and GlProgram, while
 * questions about the window pass straight to GlWindow. The vertex array and the stream buffer are
 * shared by successive draws, each of which refills them.
 */
#pragma once

#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/gl/GlMesh.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlWindow.h"

namespace Platform {

/// Draws with OpenGL ES 3.0, into a window or with no display at all.
class GlBackend : public RenderBackend {
public:
    GlBackend(bool visible, int width, int height);

    void SetTarget(const RenderTexture& target) override;
    void Clear(const std::optional<Color>& color) override;
    void Draw(const DrawCall& call) override;
    void Copy(const RenderTexture& source, const RenderTexture& destination) override;
    void Read(const RenderTexture& source, std::span<uint8_t> rgba) override;
    void Present(const RenderTexture& frame) override;

    bool DrawsAnything() const override { return true; }
    // The count is static in GlObject, so it takes in meshes, textures and programs as well as the
    // two objects held here.
    int LiveObjectCount() const override { return GlObject::LiveCount(); }

    std::optional<Vector2Int> WindowSize() const override;
    void ResizeWindow(int width, int height) override { m_window.Resize(width, height); }
    bool IsFullScreen() const override { return m_window.IsFullScreen(); }
    void SetFullScreen(bool fullScreen) override { m_window.SetFullScreen(fullScreen); }
    float Dpi() const override { return m_window.Dpi(); }

private:
    void BindAttributes(const GlProgram& program, const GlMesh& mesh, const DrawCall& call);
    void StreamMatrices(GLuint location, std::span<const Matrix4> matrices);
    void StreamValue(GLuint location, const PropertyBlock::Value* value, size_t instanceCount);
    void BindStream(GLuint location, int width, size_t stride, size_t firstNumber);

    // Must stay ahead of the GL objects below: members are built in order of declaration, and GL
    // names can be made only once there is a context. Destruction runs the other way, so those
    // objects go before the window.
    GlWindow m_window;
    GlObject m_vertexArray{GlObject::Kind::VertexArray};

    /// The per-instance inputs of the draw at hand, one array after another.
    GlObject m_streamBuffer{GlObject::Kind::Buffer};
    // Emptied for each draw but kept as a member, so that its memory is used again.
    std::vector<float> m_stream;
};

}  // namespace Platform
