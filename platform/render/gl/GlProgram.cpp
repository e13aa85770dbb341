/*
 * Compiles and links a shader pass, finds out which inputs it uses, and feeds them from a
 * DrawCall. The constructor sorts the active uniforms into plain numbers, samplers and blocks; Use
 * then walks those lists and sets every entry for each draw, so nothing lingers from the draw
 * before. Texture units and block bindings are fixed once by position, and Use counts through them
 * in the same order. A pass that does not compile or link, or has a uniform of an unsupported
 * type, throws a FormatError from the constructor.
 */
#include "platform/render/gl/GlProgram.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Errors.h"
#include "platform/core/Text.h"
#include "platform/render/gl/GlMesh.h"
#include "platform/render/gl/GlTexture.h"

namespace Platform {
namespace {

constexpr GLsizei MaxNameLength = 128;
// A longer log is cut to fit.
constexpr GLsizei MaxLogLength = 2048;

constexpr std::string_view Prelude =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
constexpr std::string_view VertexPrelude = "#define VERTEX 1\n#define VARYING out\n";
constexpr std::string_view FragmentPrelude =
    "#define FRAGMENT 1\n#define VARYING in\nout vec4 fragColor;\n";

void Compile(const GlObject& stage, const std::string& source) {
    const char* text = source.c_str();
    glShaderSource(stage.Name(), 1, &text, nullptr);
    glCompileShader(stage.Name());
    GLint compiled = GL_FALSE;
    glGetShaderiv(stage.Name(), GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char log[MaxLogLength] = "";
        glGetShaderInfoLog(stage.Name(), MaxLogLength, nullptr, log);
        throw FormatError(std::string(Text::Trim(log)));
    }
}

/// Floats in one entry of a uniform.
int WidthOf(GLenum type, std::string_view name) {
    // FindUniforms asks for every active uniform, so an unsupported type fails when the program is
    // made and not in the middle of a draw.
    switch (type) {
        // Zero marks a sampler, which takes a texture unit instead of numbers.
        case GL_SAMPLER_2D: return 0;
        case GL_INT:
        case GL_FLOAT: return 1;
        case GL_FLOAT_VEC2: return 2;
        case GL_FLOAT_VEC3: return 3;
        case GL_FLOAT_VEC4: return 4;
        case GL_FLOAT_MAT4: return 16;
        default: throw FormatError(fmt::format("uniform {} has a type that no property has", name));
    }
}

// Taking "_TexelSize" from "_MainTex_TexelSize" leaves "_MainTex"; a name without the suffix gives
// nothing.
std::optional<PropertyName> Without(std::string_view suffix, std::string_view name) {
    if (!name.ends_with(suffix)) {
        return std::nullopt;
    }
    return PropertyName(name.substr(0, name.size() - suffix.size()));
}

GLint UniformFact(GLuint program, GLuint index, GLenum fact) {
    GLint value = 0;
    glGetActiveUniformsiv(program, 1, &index, fact, &value);
    return value;
}

/// Writes up to `count` entries of `width` floats, `stride` bytes apart, over zeros.
void CopyEntries(const PropertyBlock::Value* value, int count, int width, void* to, size_t stride) {
    // A missing value copies nothing, and the zeros already at `to` stand.
    const size_t given = value ? std::min<size_t>(value->Count(), count) : 0;
    // The narrower width wins: a value of four floats gives a vec3 its first three, and one of two
    // floats leaves the last two of a vec4 at zero.
    for (size_t i = 0; i < given; ++i) {
        std::memcpy(static_cast<std::byte*>(to) + i * stride, &value->Numbers[i * value->Width],
                    std::min(width, value->Width) * sizeof(float));
    }
}

const Texture* FindTexture(const DrawCall& call, const std::optional<PropertyName>& name) {
    const PropertyBlock::Value* value = name ? call.Find(*name) : nullptr;
    return value ? value->Image.get() : nullptr;
}

}  // namespace

GlProgram::GlProgram(const ShaderPass& pass, std::string_view defines) {
    Link(pass, defines);
    // FindUniforms assigns sampler units with glUniform1i, which acts on the program in use.
    glUseProgram(m_program.Name());
    FindAttributes();
    FindUniforms();
}

void GlProgram::Link(const ShaderPass& pass, std::string_view defines) {
    const auto assemble = [&](std::string_view stagePrelude, std::string_view source) {
        // GLSL wants the version line first, so the preludes and defines go ahead of the source.
        // The #line directive then restarts the count, so that errors give line numbers of the
        // pass's own source.
        return fmt::format("{}{}{}#line 1\n{}", Prelude, stagePrelude, defines, source);
    };
    // Deleted on leaving this method, also by an exception. GL keeps an attached shader alive as
    // long as the linked program needs it.
    const GlObject vertex(GlObject::Kind::VertexShader);
    const GlObject fragment(GlObject::Kind::FragmentShader);
    Compile(vertex, assemble(VertexPrelude, pass.VertexSource));
    Compile(fragment, assemble(FragmentPrelude, pass.FragmentSource));

    const GLuint program = m_program.Name();
    glAttachShader(program, vertex.Name());
    glAttachShader(program, fragment.Name());
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[MaxLogLength] = "";
        glGetProgramInfoLog(program, MaxLogLength, nullptr, log);
        throw FormatError(std::string(Text::Trim(log)));
    }
}

void GlProgram::FindAttributes() {
    GLint count = 0;
    glGetProgramiv(m_program.Name(), GL_ACTIVE_ATTRIBUTES, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[MaxNameLength] = "";
        GLint size = 0;
        GLenum type = 0;
        glGetActiveAttrib(m_program.Name(), i, MaxNameLength, nullptr, &size, &type, name);
        // Inputs such as gl_VertexID are listed, but have no location.
        if (const GLint location = glGetAttribLocation(m_program.Name(), name); location >= 0) {
            // A channel of -1 marks an input that the mesh does not supply; GlBackend feeds it
            // from the draw call.
            m_attributes.push_back({name, static_cast<GLuint>(location), GlMesh::ChannelOf(name)});
        }
    }
}

void GlProgram::FindUniforms() {
    const GLuint program = m_program.Name();
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &count);
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        glGetActiveUniformBlockiv(program, i, GL_UNIFORM_BLOCK_DATA_SIZE, &size);
        // Block i gets binding point i, the number that Use arrives at by counting through
        // m_blocks.
        glUniformBlockBinding(program, i, i);
        m_blocks.emplace_back().Bytes.resize(size);
    }

    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char text[MaxNameLength] = "";
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, i, MaxNameLength, nullptr, &size, &type, text);
        // GL lists an array as "name[0]". Properties go by the bare name, while the location is
        // asked for with the full text.
        const std::string_view name(text, std::strcspn(text, "["));
        const bool isSampler = WidthOf(type, name) == 0;
        // The subject is the texture that a uniform tells about: a sampler ending in "Depth" reads
        // that texture's depth, and a number ending in "_TexelSize" its dimensions.
        const Uniform uniform{name,
                              type,
                              size,
                              glGetUniformLocation(program, text),
                              Without(isSampler ? "Depth" : "_TexelSize", name),
                              UniformFact(program, i, GL_UNIFORM_OFFSET),
                              UniformFact(program, i, GL_UNIFORM_ARRAY_STRIDE)};
        // The index is -1 for a uniform outside any block.
        if (const GLint block = UniformFact(program, i, GL_UNIFORM_BLOCK_INDEX); block >= 0) {
            std::next(m_blocks.begin(), block)->Members.push_back(uniform);
        } else if (isSampler) {
            // The unit is the sampler's place in m_samplers and is stored in the program, so Use
            // only has to bind textures to the units in that order.
            glUniform1i(uniform.Location, static_cast<GLint>(m_samplers.size()));
            m_samplers.push_back(uniform);
        } else {
            m_uniforms.push_back(uniform);
        }
    }
}

void GlProgram::Use(const DrawCall& call) {
    glUseProgram(m_program.Name());
    for (const Uniform& uniform : m_uniforms) {
        SetNumbers(uniform, call);
    }
    GLenum unit = GL_TEXTURE0;
    for (const Uniform& sampler : m_samplers) {
        glActiveTexture(unit++);
        BindTexture(sampler, call);
    }
    GLuint binding = 0;
    for (UniformBlock& block : m_blocks) {
        Fill(block, call);
        // Binds the buffer to the general GL_UNIFORM_BUFFER target as well, which is the one that
        // glBufferData fills.
        glBindBufferBase(GL_UNIFORM_BUFFER, binding++, block.Buffer.Name());
        glBufferData(GL_UNIFORM_BUFFER, block.Bytes.size(), block.Bytes.data(), GL_STREAM_DRAW);
    }
}

void GlProgram::SetNumbers(const Uniform& uniform, const DrawCall& call) {
    const int width = WidthOf(uniform.Type, uniform.Name.Text());
    if (const Texture* texture = FindTexture(call, uniform.Subject)) {
        const Vector2 size(texture->Width(), texture->Height());
        // A texture of 256 by 128 gives 1/256, 1/128, 256 and 128.
        m_scratch.assign({1 / size.x, 1 / size.y, size.x, size.y});
        // GL reads as many floats as the uniform declares, so the four are cut or filled with
        // zeros to that number.
        m_scratch.resize(static_cast<size_t>(uniform.Count) * width);
    } else {
        m_scratch.assign(static_cast<size_t>(uniform.Count) * width, 0.0f);
        CopyEntries(call.Find(uniform.Name), uniform.Count, width, m_scratch.data(),
                    width * sizeof(float));
    }
    const float* numbers = m_scratch.data();
    switch (uniform.Type) {
        // Properties hold floats, so the number is cut towards zero: 2.7 becomes 2. Only the first
        // entry of an int array is set.
        case GL_INT: glUniform1i(uniform.Location, static_cast<GLint>(*numbers)); break;
        case GL_FLOAT: glUniform1fv(uniform.Location, uniform.Count, numbers); break;
        case GL_FLOAT_VEC2: glUniform2fv(uniform.Location, uniform.Count, numbers); break;
        case GL_FLOAT_VEC3: glUniform3fv(uniform.Location, uniform.Count, numbers); break;
        case GL_FLOAT_VEC4: glUniform4fv(uniform.Location, uniform.Count, numbers); break;
        // Only GL_FLOAT_MAT4 gets here, as samplers have their own list and WidthOf rejects other
        // types.
        default: glUniformMatrix4fv(uniform.Location, uniform.Count, GL_FALSE, numbers); break;
    }
}

void GlProgram::BindTexture(const Uniform& sampler, const DrawCall& call) {
    const Texture* subject = FindTexture(call, sampler.Subject);
    // When BindDepth reports false, the sampler falls back to a texture given under its own full
    // name.
    if (subject && GlTexture::Of(*subject).BindDepth()) {
        return;
    }
    const Texture* given = FindTexture(call, sampler.Name);
    // A sampler with no texture reads white, so a shader that multiplies by it keeps its color.
    const Texture& texture = given ? *given : *Texture::White();
    GlTexture::Of(texture).Bind(texture.Sampling);
}

void GlProgram::Fill(UniformBlock& block, const DrawCall& call) {
    // The bytes are kept from draw to draw, so a property that this call lacks would otherwise
    // show its last value.
    std::ranges::fill(block.Bytes, std::byte{0});
    for (const Uniform& member : block.Members) {
        const PropertyBlock::Value* value = call.Find(member.Name);
        std::byte* place = &block.Bytes[member.Offset];
        if (member.Type != GL_INT) {
            // Entries go the stride that GL reported apart, since a block's layout may pad the
            // elements of an array.
            CopyEntries(value, member.Count, WidthOf(member.Type, member.Name.Text()), place,
                        member.Stride);
        } else if (value && value->Count() > 0) {
            // An int in a block is stored as an integer, so the float is converted and not copied
            // bit for bit.
            const auto whole = static_cast<GLint>(value->Numbers[0]);
            std::memcpy(place, &whole, sizeof whole);
        }
    }
}

}  // namespace Platform
