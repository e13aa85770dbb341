/*
 * Turns a DrawCall into GL state, vertex inputs and one instanced draw, and copies finished
 * pictures between framebuffers, to memory or to the window. A draw runs in a fixed order: the
 * mesh and program are fetched, the program takes its uniforms and textures, the pass sets
 * blending, depth and culling, the inputs are bound, and the mesh issues the call. Inputs that
 * differ per instance gather in one float array, which reaches its buffer just before the draw. GL
 * state outlives a call, so a draw states again whatever an earlier one may have left behind.
 */
#include "platform/render/gl/GlBackend.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/gl/GlShader.h"
#include "platform/render/gl/GlTexture.h"

namespace Platform {
namespace {

/// As many as every device has.
constexpr GLuint AttributeCount = 16;

/// The top three rows of the object-to-world matrix; the fourth never varies.
const PropertyName ModelRows = "a_modelRows";
// Each row is a vec4 and takes an attribute location of its own, so the matrix fills three
// locations in a row and 12 floats per instance.
constexpr int ModelRowCount = 3;

// Each in the order of its enumeration.
constexpr GLenum BlendFactors[] = {GL_ZERO,
                                   GL_ONE,
                                   GL_DST_COLOR,
                                   GL_SRC_COLOR,
                                   GL_ONE_MINUS_DST_COLOR,
                                   GL_SRC_ALPHA,
                                   GL_ONE_MINUS_SRC_COLOR,
                                   GL_DST_ALPHA,
                                   GL_ONE_MINUS_DST_ALPHA,
                                   GL_SRC_ALPHA_SATURATE,
                                   GL_ONE_MINUS_SRC_ALPHA};
// GL_NONE is no mode for glCullFace; it marks that culling is switched off.
constexpr GLenum CullModes[] = {GL_NONE, GL_FRONT, GL_BACK};
constexpr GLenum DepthTests[] = {GL_ALWAYS, GL_LESS, GL_LEQUAL, GL_EQUAL, GL_GREATER};

// The index comes from a resolved property and may be any number, so it is held to the table: with
// five depth tests, 7 gives the last entry and -1 the first.
GLenum Choose(std::span<const GLenum> table, int index) {
    return table[std::clamp(index, 0, static_cast<int>(table.size()) - 1)];
}

// Hands back `on`, so that a caller sets the details of a capability only when it is in use.
bool Switch(GLenum capability, bool on) {
    (on ? glEnable : glDisable)(capability);
    return on;
}

void ApplyState(const ShaderPass& pass, const DrawCall& call) {
    const GLenum source = Choose(BlendFactors, call.Resolve(pass.SourceBlend));
    const GLenum destination = Choose(BlendFactors, call.Resolve(pass.DestinationBlend));
    // One times the source plus zero times the destination is a plain overwrite, which needs no
    // blending.
    if (Switch(GL_BLEND, source != GL_ONE || destination != GL_ZERO)) {
        glBlendFunc(source, destination);
    }

    const GLenum depthTest = Choose(DepthTests, call.Resolve(pass.DepthCompare));
    const bool depthWrite = call.Resolve(pass.DepthWrite) != 0;
    // GL writes no depth while the depth test is disabled, so a pass that writes depth but
    // compares with GL_ALWAYS still needs the test on. IgnoreDepth therefore stops the writes as
    // well as the comparison.
    if (Switch(GL_DEPTH_TEST, !call.IgnoreDepth && (depthWrite || depthTest != GL_ALWAYS))) {
        glDepthFunc(depthTest);
        glDepthMask(depthWrite);
    }

    const GLenum cull = Choose(CullModes, call.Resolve(pass.Cull));
    if (Switch(GL_CULL_FACE, cull != GL_NONE)) {
        // The instances of one draw share their winding, so only a lone one can be mirrored.
        const bool mirrored =
            call.Matrices.size() == 1 && glm::determinant(glm::mat3(call.Matrices[0])) < 0;
        glCullFace(cull);
        // Clockwise triangles face front. A matrix with a negative determinant, such as a scale of
        // (-1, 1, 1), turns the winding round, so the front must turn with it or the wrong side
        // would be culled.
        glFrontFace(mirrored ? GL_CCW : GL_CW);
    }

    if (Switch(GL_POLYGON_OFFSET_FILL, pass.OffsetFactor != 0 || pass.OffsetUnits != 0)) {
        glPolygonOffset(pass.OffsetFactor, pass.OffsetUnits);
    }
    // Relies on the stencil rule set in the constructor: the first fragment drawn at a pixel marks
    // it with 1, and later ones there fail until Clear wipes the marks.
    Switch(GL_STENCIL_TEST, pass.OncePerPixel);
}

// Leaves `framebuffer` bound for drawing, so SetTarget has to come before the next draw into
// another target.
void BlitTo(GLuint framebuffer, Vector2Int size, const RenderTexture& source) {
    // Pictures of equal size are copied texel for texel; filtering is only for a change of size.
    const bool scaled = size != Vector2Int(source.Width(), source.Height());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GlTexture::Of(source).Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, source.Width(), source.Height(), 0, 0, size.x, size.y,
                      GL_COLOR_BUFFER_BIT, scaled ? GL_LINEAR : GL_NEAREST);
}

}  // namespace

GlBackend::GlBackend(bool visible, int width, int height) : m_window(visible, width, height) {
    // Stays bound from here on. It records which attribute arrays are enabled, where they point,
    // and the index buffer.
    glBindVertexArray(m_vertexArray.Name());
    // Rows of texels lie without padding. Under GL's default alignment of 4, a one-byte-per-texel
    // row 5 wide would be read as 8 bytes, and the picture would come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DITHER);
    // A fragment passes where the mark is not yet 1, and writes 1 if it passes the depth test too.
    // This takes effect only in passes that enable the stencil test.
    glStencilFunc(GL_NOTEQUAL, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

void GlBackend::SetTarget(const RenderTexture& target) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GlTexture::Of(target).Framebuffer());
    glViewport(0, 0, target.Width(), target.Height());
}

// Without a color the picture is kept, while depth and stencil still start afresh.
void GlBackend::Clear(const std::optional<Color>& color) {
    if (color) {
        glClearColor(color->r, color->g, color->b, color->a);
    }
    // glClear obeys the depth mask, and the last draw may have switched it off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | (color ? GL_COLOR_BUFFER_BIT : 0));
}

void GlBackend::Draw(const DrawCall& call) {
    const GlMesh& mesh = GlMesh::Of(call.Geometry);
    // Also ends the draw for a mesh whose upload was refused, since that leaves it without
    // sub-meshes.
    if (!mesh.HasIndices(call.SubMesh)) {
        return;
    }
    GlProgram& program = GlShader::ProgramFor(call.Program, call.Pass, call.Look.Keywords());
    program.Use(call);
    ApplyState(call.Program.Definition().Passes[call.Pass], call);
    BindAttributes(program, mesh, call);
    mesh.Draw(call.SubMesh, static_cast<int>(call.Matrices.size()));
}

void GlBackend::BindAttributes(const GlProgram& program, const GlMesh& mesh, const DrawCall& call) {
    // The previous program may have enabled locations that this one feeds with a constant, and an
    // enabled array would take precedence over the constant.
    for (GLuint location = 0; location < AttributeCount; ++location) {
        glDisableVertexAttribArray(location);
    }
    m_stream.clear();
    for (const GlProgram::Attribute& attribute : program.Attributes()) {
        if (attribute.Channel >= 0) {
            mesh.BindChannel(attribute.Channel, attribute.Location);
        } else if (attribute.Name == ModelRows) {
            StreamMatrices(attribute.Location, call.Matrices);
        } else {
            // Any input that is neither a mesh channel nor the matrix is looked up by name among
            // the properties of the call.
            StreamValue(attribute.Location, call.Find(attribute.Name), call.Matrices.size());
        }
    }
    // The attribute pointers hold only a buffer name and byte offsets, so they can be set while
    // the array is still growing, and the data follows in one upload. The bind is needed again
    // because BindChannel may have left the mesh's buffer bound.
    glBindBuffer(GL_ARRAY_BUFFER, m_streamBuffer.Name());
    glBufferData(GL_ARRAY_BUFFER, m_stream.size() * sizeof(float), m_stream.data(), GL_STREAM_DRAW);
}

// Matrices are stored by column but streamed by row, so a translation by (5, 6, 7) puts 5, 6 and 7
// at the end of the three rows. Two matrices take 24 floats.
void GlBackend::StreamMatrices(GLuint location, std::span<const Matrix4> matrices) {
    constexpr size_t Stride = ModelRowCount * 4;
    const size_t first = m_stream.size();
    m_stream.resize(first + matrices.size() * Stride);
    float* next = &m_stream[first];
    for (const Matrix4& matrix : matrices) {
        for (int row = 0; row < ModelRowCount; ++row) {
            for (int column = 0; column < 4; ++column) {
                *next++ = matrix[column][row];
            }
        }
    }
    for (int row = 0; row < ModelRowCount; ++row) {
        // The rows begin 0, 4 and 8 floats into each matrix and share a stride of 12, which leads
        // to the same row of the next instance.
        BindStream(location + row, 4, Stride, first + row * 4);
    }
}

// A lone value is set as a constant that all instances read; several values are streamed, one per
// instance. A missing value, or one wider than the four floats an attribute can hold, reads as
// zeros.
void GlBackend::StreamValue(GLuint location, const PropertyBlock::Value* value,
                            size_t instanceCount) {
    const size_t count = value && value->Width <= 4 ? value->Count() : 0;
    if (count <= 1) {
        GLfloat constant[4] = {};
        if (count == 1) {
            std::ranges::copy(value->Numbers, constant);
        }
        glVertexAttrib4fv(location, constant);
        return;
    }
    // An array that is too short is filled up with zeros.
    const size_t first = m_stream.size();
    // With three values of width 4 and five instances, this adds 20 floats, of which 12 are copied
    // and the last 8 stay zero. Values beyond the instance count are left out.
    m_stream.resize(first + instanceCount * value->Width);
    std::copy_n(value->Numbers.begin(), std::min(count, instanceCount) * value->Width,
                &m_stream[first]);
    BindStream(location, value->Width, value->Width, first);
}

// `stride` and `firstNumber` count floats, and GL wants bytes.
void GlBackend::BindStream(GLuint location, int width, size_t stride, size_t firstNumber) {
    glBindBuffer(GL_ARRAY_BUFFER, m_streamBuffer.Name());
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, width, GL_FLOAT, GL_FALSE, stride * sizeof(float),
                          reinterpret_cast<const void*>(firstNumber * sizeof(float)));
    // Moves on once per instance rather than once per vertex.
    glVertexAttribDivisor(location, 1);
}

void GlBackend::Copy(const RenderTexture& source, const RenderTexture& destination) {
    BlitTo(GlTexture::Of(destination).Framebuffer(), {destination.Width(), destination.Height()},
           source);
}

// GL gets only the pointer, so `rgba` must have room for width times height times 4 bytes. Rows
// arrive from the bottom up.
void GlBackend::Read(const RenderTexture& source, std::span<uint8_t> rgba) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GlTexture::Of(source).Framebuffer());
    glReadPixels(0, 0, source.Width(), source.Height(), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

void GlBackend::Present(const RenderTexture& frame) {
    if (m_window.IsVisible()) {
        // Framebuffer 0 is the window's own; the frame is stretched to the window's current size.
        BlitTo(0, m_window.Size(), frame);
        m_window.Swap();
    } else {
        // With no swap to wait for, work would pile up and frame times would leave it out.
        glFinish();
    }
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        Log::Error("The graphics device reported error {:#06x} during this frame.", error);
    }
}

std::optional<Vector2Int> GlBackend::WindowSize() const {
    return m_window.IsVisible() ? std::optional(m_window.Size()) : std::nullopt;
}

}  // namespace Platform
