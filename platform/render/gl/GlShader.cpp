/*
 * Finds the program for a shader pass under a set of keywords, compiling it on first request. The
 * lookup goes by the keyword list first, then by the text of the defines that the pass's source
 * can notice, so several lists may end at one program. A failed compile is logged, kept as null
 * and answered with the placeholder's program.
 */
#include "platform/render/gl/GlShader.h"

#include "platform/core/Errors.h"
#include "platform/core/Log.h"

namespace Platform {
namespace {

std::string DefinesFor(const ShaderPass& pass, const std::vector<std::string>& keywords) {
    std::string defines;
    for (const std::string& keyword : keywords) {
        // A plain substring match: a keyword found only inside a longer word still gets its
        // define.
        if (pass.VertexSource.find(keyword) != std::string::npos ||
            pass.FragmentSource.find(keyword) != std::string::npos) {
            defines += "#define " + keyword + " 1\n";
        }
    }
    return defines;
}

}  // namespace

GlProgram& GlShader::ProgramFor(const Shader& shader, int pass,
                                const std::vector<std::string>& keywords) {
    GlShader& copy = UpToDate<GlShader>(shader);
    const auto [entry, isNew] = copy.m_passes[pass].ByKeywords.try_emplace(keywords);
    // A failure leaves its null entry behind, so later draws don't compile again.
    if (isNew) {
        entry->second = copy.Compile(shader, pass, keywords);
    }
    if (entry->second) {
        return *entry->second;
    }
    // Without this check a failing placeholder would make the call below recurse without end.
    if (&shader == Shader::Placeholder().get()) {
        throw Error("The graphics device cannot compile even the simplest shader.");
    }
    return ProgramFor(*Shader::Placeholder(), 0, {});
}

std::shared_ptr<GlProgram> GlShader::Compile(const Shader& shader, int pass,
                                             const std::vector<std::string>& keywords) {
    const ShaderPass& source = shader.Definition().Passes[pass];
    const auto [entry, isNew] = m_passes[pass].ByDefines.try_emplace(DefinesFor(source, keywords));
    if (isNew) {
        try {
            entry->second = std::make_shared<GlProgram>(source, entry->first);
        } catch (const FormatError& error) {
            Log::Error("Shader \"{}\", pass {} with keywords [{}], does not compile: {}",
                       shader.Name(), pass, fmt::to_string(fmt::join(keywords, " ")), error.what());
        }
    }
    return entry->second;
}

}  // namespace Platform
