/*
 * Makes and deletes GL names, one per GlObject, and keeps count of the live ones. Each object
 * remembers the generation it was made in, which tells its destructor whether its context still
 * exists.
 */
#include "platform/render/gl/GlObject.h"

namespace Platform {

GlObject::GlObject(Kind kind) : m_kind(kind) {
    switch (kind) {
        case Kind::Buffer: glGenBuffers(1, &m_name); break;
        case Kind::Texture: glGenTextures(1, &m_name); break;
        case Kind::Framebuffer: glGenFramebuffers(1, &m_name); break;
        case Kind::VertexArray: glGenVertexArrays(1, &m_name); break;
        case Kind::Program: m_name = glCreateProgram(); break;
        case Kind::VertexShader: m_name = glCreateShader(GL_VERTEX_SHADER); break;
        case Kind::FragmentShader: m_name = glCreateShader(GL_FRAGMENT_SHADER); break;
    }
    ++s_liveCount;
}

GlObject::~GlObject() {
    // The name died with its context. The same number may by now belong to an object of the next
    // context, which must not be deleted, and the count has already been reset.
    if (m_generation != s_generation) {
        return;
    }
    switch (m_kind) {
        case Kind::Buffer: glDeleteBuffers(1, &m_name); break;
        case Kind::Texture: glDeleteTextures(1, &m_name); break;
        case Kind::Framebuffer: glDeleteFramebuffers(1, &m_name); break;
        case Kind::VertexArray: glDeleteVertexArrays(1, &m_name); break;
        case Kind::Program: glDeleteProgram(m_name); break;
        case Kind::VertexShader:
        case Kind::FragmentShader: glDeleteShader(m_name); break;
    }
    --s_liveCount;
}

// Raising the generation also makes GlCopy::UpToDate replace the copies of the old context when
// they are next asked for.
void GlObject::OnContextDestroyed() {
    ++s_generation;
    s_liveCount = 0;
}

}  // namespace Platform
