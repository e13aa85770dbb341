#pragma once

#include <list>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/gl/GlObject.h"

namespace Platform {

/// One pass of a shader compiled with one set of keywords, and what it takes as input.
class GlProgram {
public:
    struct Attribute {
        PropertyName Name;
        GLuint Location;

        /// The mesh channel that feeds it, or -1 for a value of the instance.
        int Channel;
    };

    /// Throws a FormatError with the compiler's words.
    GlProgram(const ShaderPass& pass, std::string_view defines);

    const std::vector<Attribute>& Attributes() const { return m_attributes; }

    /// Makes the program current and gives it the draw's uniforms and textures.
    void Use(const DrawCall& call);

private:
    struct Uniform {
        PropertyName Name;
        GLenum Type;
        int Count;
        GLint Location;

        /// For "_NameDepth" and "_Name_TexelSize": the texture that they speak of.
        std::optional<PropertyName> Subject;

        // Places in the uniform block, in bytes.
        GLint Offset;
        GLint Stride;
    };
    struct UniformBlock {
        GlObject Buffer{GlObject::Kind::Buffer};
        std::vector<std::byte> Bytes;
        std::vector<Uniform> Members;
    };

    void Link(const ShaderPass& pass, std::string_view defines);
    void FindAttributes();
    void FindUniforms();
    void SetNumbers(const Uniform& uniform, const DrawCall& call);
    static void BindTexture(const Uniform& sampler, const DrawCall& call);
    static void Fill(UniformBlock& block, const DrawCall& call);

    GlObject m_program{GlObject::Kind::Program};
    std::vector<Attribute> m_attributes;
    std::vector<Uniform> m_uniforms;

    /// A sampler's place here is its texture unit, and a block's its binding point.
    std::vector<Uniform> m_samplers;
    std::list<UniformBlock> m_blocks;

    std::vector<float> m_scratch;
};

}  // namespace Platform
