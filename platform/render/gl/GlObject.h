#pragma once

#include <GLES3/gl3.h>

#include "platform/render/DeviceResource.h"

namespace Platform {

/// Owns one named object of the GL context. It may outlive the context, which takes the object
/// along.
class GlObject {
public:
    enum class Kind {
        Buffer,
        Texture,
        Framebuffer,
        VertexArray,
        Program,
        VertexShader,
        FragmentShader
    };

    explicit GlObject(Kind kind);
    ~GlObject();
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    GLuint Name() const { return m_name; }

    static int LiveCount() { return s_liveCount; }

    /// Tells one context from the next.
    static int Generation() { return s_generation; }
    static void OnContextDestroyed();

private:
    static inline int s_liveCount = 0;
    static inline int s_generation = 0;

    Kind m_kind;
    GLuint m_name = 0;
    int m_generation = s_generation;
};

/// Base of this back end's copies of resources.
class GlCopy : public DeviceCopy {
protected:
    /// The copy of a resource, made anew from it when the one in its slot is out of date or went
    /// with an earlier context.
    template <typename Copy, typename Resource>
    static Copy& UpToDate(const Resource& resource) {
        std::unique_ptr<DeviceCopy>& slot = resource.DeviceSlot();
        if (!slot || static_cast<GlCopy&>(*slot).m_generation != GlObject::Generation()) {
            slot = std::make_unique<Copy>();
        }
        Copy& copy = static_cast<Copy&>(*slot);
        if (copy.m_revision != resource.Revision()) {
            copy.m_revision = resource.Revision();
            copy.Upload(resource);
        }
        return copy;
    }

private:
    int m_generation = GlObject::Generation();
    unsigned m_revision = 0;
};

}  // namespace Platform
