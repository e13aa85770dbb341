#include "tools/baker/Job.h"

#include <fmt/format.h>

#include "platform/core/Errors.h"

namespace Baker {
namespace {

namespace Files = Platform::Files;

/// Records merge, lists of records grow, and anything else (a vector, say) is replaced.
void LayOver(Json& under, const Json& over) {
    if (under.is_object() && over.is_object()) {
        for (const auto& [key, member] : over.items()) {
            LayOver(under[key], member);
        }
    } else if (under.is_array() && over.is_array() && !over.empty() && over[0].is_object()) {
        under.insert(under.end(), over.begin(), over.end());
    } else {
        under = over;
    }
}

}  // namespace

Job::Job(Path sourceRoot, Path generatedRoot, const Path& source)
    : m_sourceRoot(std::move(sourceRoot)),
      m_generatedRoot(std::move(generatedRoot)),
      m_folder(source.parent_path()),
      m_fileName(source.filename()),
      m_name(source.stem().stem()),
      m_kind(source.stem().extension()) {
    m_kind.erase(0, 1);
}

Json Job::Read(const Path& name) {
    return ReadWithIncludes((m_sourceRoot / m_folder / name).lexically_normal(), {});
}

Json Job::ReadWithIncludes(const Path& file, std::set<Path> includers) {
    if (!includers.insert(file).second) {
        throw Platform::FormatError(fmt::format("{} includes itself", file.string()));
    }
    m_inputs.insert(file);
    Json own = Platform::ParseJson(Files::Read(file), file.filename().string());
    if (!own.contains("Include")) {
        return own;
    }

    Json merged;
    for (const Json& included : own["Include"]) {
        const Path other = (file.parent_path() / included.get<std::string>()).lexically_normal();
        LayOver(merged, ReadWithIncludes(other, includers));
    }
    own.erase("Include");
    LayOver(merged, own);
    return merged;
}

void Job::Write(const Path& name, std::string_view bytes) {
    const Path output = (m_folder / name).lexically_normal();
    if (!Files::IsSafeRelativePath(output.generic_string())) {
        throw Platform::ArgumentError(
            fmt::format("{} lies outside the generated root", output.string()));
    }
    Files::Write(m_generatedRoot / output, bytes);
    m_outputs.insert(output);
}

std::string Job::AddressOf(const Path& name) const {
    return ("Assets" / m_folder / name).lexically_normal().generic_string();
}

}  // namespace Baker
