#pragma once

#include <optional>

#include "platform/render/RenderTexture.h"
#include "platform/render/gl/GlObject.h"

namespace Platform {

/// A texture on the device; for a render texture, with its frame buffer and depth buffer.
/// Making or updating one changes the bindings of the active texture unit.
class GlTexture : public GlCopy {
public:
    static GlTexture& Of(const Texture& texture) { return UpToDate<GlTexture>(texture); }

    void Upload(const Texture& texture);

    /// Binds to the active unit.
    void Bind(const TextureSampling& sampling);

    /// Binds the depth buffer to the active unit. False when there is none.
    bool BindDepth() const;

    /// Only for the copy of a render texture.
    GLuint Framebuffer() const { return m_framebuffer->Name(); }

private:
    void MakeFramebuffer(const RenderTexture& target);
    void MakeDepthBuffer(const RenderTexture& target);

    GlObject m_color{GlObject::Kind::Texture};
    std::optional<GlObject> m_depth;
    std::optional<GlObject> m_framebuffer;
    std::optional<TextureSampling> m_appliedSampling;
    bool m_canHaveMipmaps = false;
};

}  // namespace Platform
