/*
 * Keeps a texture's copy on the device: Upload gives it storage and texels, and for a render
 * texture also builds a framebuffer with an optional depth texture. Filtering, wrapping and
 * mipmaps wait until Bind, which sets them only when the wanted sampling changes. The helpers work
 * on the texture bound to the active unit, so Allocate, which binds, has to come before Apply.
 */
#include "platform/render/gl/GlTexture.h"

#include "platform/core/Log.h"

namespace Platform {
namespace {

struct GlFormat {
    GLint Internal;
    GLenum Channels;
    GLenum Type;
};

/// In the order of TextureFormat.
constexpr GlFormat ColorFormats[] = {
    {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE},
    {GL_R8, GL_RED, GL_UNSIGNED_BYTE},
    {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT},
};
constexpr GlFormat Depth16 = {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT};
constexpr GlFormat Depth24Stencil8 = {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8};

void Allocate(const GlObject& object, const Texture& size, const GlFormat& format,
              const void* texels) {
    glBindTexture(GL_TEXTURE_2D, object.Name());
    glTexImage2D(GL_TEXTURE_2D, 0, format.Internal, size.Width(), size.Height(), 0, format.Channels,
                 format.Type, texels);
}

void Apply(const TextureSampling& sampling) {
    const bool smooth = sampling.Filter == TextureFilter::Bilinear;
    const GLint magnify = smooth ? GL_LINEAR : GL_NEAREST;
    // Blending two levels would double the cost of every sample on a software renderer.
    const GLint mipmapped = smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    const GLint wrap = sampling.Wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    // Without mipmaps the magnifying filter serves here too, since a minifying filter that reads
    // mipmaps would make a texture with a single level incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampling.Mipmaps ? mipmapped : magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (sampling.Mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
}

}  // namespace

void GlTexture::Upload(const Texture& texture) {
    const auto* target = dynamic_cast<const RenderTexture*>(&texture);
    // The format's number is the row in the table, so a new format needs its row at the same
    // place.
    Allocate(m_color, texture, ColorFormats[static_cast<int>(texture.Format())],
             target ? nullptr : texture.Texels().data());
    // Drawing into a render texture would leave its smaller levels out of date, and plain OpenGL
    // ES 3.0 does not generate mipmaps for half-float colour.
    m_canHaveMipmaps = !target && texture.Format() != TextureFormat::RgbaHalf;
    // Forgetting the sampling makes the next Bind apply it again, which also rebuilds the mipmaps
    // from the new texels.
    m_appliedSampling.reset();
    if (target) {
        MakeFramebuffer(*target);
    }
}

void GlTexture::MakeFramebuffer(const RenderTexture& target) {
    // A render texture may first be met as a draw's input, while another is the target.
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER,
                      m_framebuffer.emplace(GlObject::Kind::Framebuffer).Name());
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color.Name(),
                           0);
    if (target.DepthBits() > 0) {
        MakeDepthBuffer(target);
    }
    if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        // Storage allocated without texels has undefined contents, so the colour starts as
        // transparent black.
        constexpr GLfloat Blank[] = {0, 0, 0, 0};
        glClearBufferfv(GL_COLOR, 0, Blank);
    } else {
        Log::Error("The device cannot draw into render texture \"{}\" of {} x {}.", target.Name,
                   target.Width(), target.Height());
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, previous);
}

void GlTexture::MakeDepthBuffer(const RenderTexture& target) {
    // 16 bits give depth alone; anything above, such as 24, gives 24 bits of depth packed with 8
    // of stencil, which needs the combined attachment point below.
    const bool withStencil = target.DepthBits() > 16;
    Allocate(m_depth.emplace(GlObject::Kind::Texture), target,
             withStencil ? Depth24Stencil8 : Depth16, nullptr);
    // OpenGL ES 3.0 treats a depth texture read without comparison as incomplete under linear
    // filtering, hence Point.
    Apply({TextureFilter::Point, TextureWrap::Clamp});
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER,
                           withStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                           GL_TEXTURE_2D, m_depth->Name(), 0);
}

void GlTexture::Bind(const TextureSampling& sampling) {
    glBindTexture(GL_TEXTURE_2D, m_color.Name());
    if (m_appliedSampling != sampling) {
        // Remembers the sampling as asked for, before mipmaps are ruled out; otherwise a texture
        // that cannot have them would differ from the request at each Bind.
        m_appliedSampling = sampling;
        Apply({sampling.Filter, sampling.Wrap, sampling.Mipmaps && m_canHaveMipmaps});
    }
}

// When this returns false, the unit still holds whatever was bound to it before.
bool GlTexture::BindDepth() const {
    if (m_depth) {
        glBindTexture(GL_TEXTURE_2D, m_depth->Name());
    }
    return m_depth.has_value();
}

}  // namespace Platform
