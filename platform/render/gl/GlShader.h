#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl/GlProgram.h"

namespace Platform {

/// The programs compiled from one shader so far.
class GlShader : public GlCopy {
public:
    /// The program for a draw; the placeholder's when the shader does not compile.
    static GlProgram& ProgramFor(const Shader& shader, int pass,
                                 const std::vector<std::string>& keywords);

    void Upload(const Shader& shader) { m_passes.resize(shader.PassCount()); }

private:
    /// Sets of keywords that differ only in words that the source never mentions share a program.
    /// Null stands for one that failed.
    struct Variants {
        std::map<std::vector<std::string>, std::shared_ptr<GlProgram>> ByKeywords;
        std::map<std::string, std::shared_ptr<GlProgram>> ByDefines;
    };

    std::shared_ptr<GlProgram> Compile(const Shader& shader, int pass,
                                       const std::vector<std::string>& keywords);

    std::vector<Variants> m_passes;
};

}  // namespace Platform
