#include "tools/baker/Job.h"

#include <fmt/format.h>

#include <filesystem>

#include "platform/core/Errors.h"
#include "platform/core/JsonKeys.h"
#include "platform/core/Terminal.h"

namespace Baker {
namespace {

namespace Files = Platform::Files;

/// A description is text that someone writes, a few kilobytes; one far larger is a mistake or a
/// trap, and reading it whole would take as much memory.
constexpr uintmax_t MostSourceBytes = 16 << 20;

/// How a line starts that warns of a slip in a source that is baked all the same; the game hands
/// such lines on to its own account.
constexpr std::string_view WarningLead = "baker: warning: ";

/// What one source may read with everything that it includes, counting a file again each time
/// that it is included: includes that each name the next file twice would otherwise read the last
/// one 2^depth times. The shipped maps read three files and some 10 KB.
constexpr int MostFilesRead = 256;
constexpr uintmax_t MostBytesRead = 32 << 20;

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

Job::Job(Path sourceRoot, Path generatedRoot, const Path& source, std::vector<Path> fallbackRoots,
         int sourceDescriptor)
    : m_sourceRoots(std::move(sourceRoot), std::move(fallbackRoots), sourceDescriptor),
      m_generatedRoot(std::move(generatedRoot)),
      m_folder(source.parent_path()),
      m_fileName(source.filename()),
      m_name(source.stem().stem()),
      m_kind(source.stem().extension()) {
    m_kind.erase(0, 1);
}

Json Job::Read(const Path& name) {
    return ReadWithIncludes(m_folder / name, {});
}

Json Job::Read(const Path& name, std::string_view member) {
    RequireInsideRoots(m_folder / m_fileName, member, name.generic_string());
    return Read(name);
}

void Job::RequireInsideRoots(const Path& file, std::string_view member,
                             const std::string& name) const {
    // A file from anywhere on the machine could be quoted back by the error of its parse.
    const Path place = (file.parent_path() / name).lexically_normal();
    if (Path(name).is_absolute() || !Files::IsSafeRelativePath(place.generic_string())) {
        // Quoted as JSON, so that a control character neither cuts the line short nor reaches
        // the terminal.
        throw Platform::ArgumentError(
            fmt::format("{}: \"{}\" names {}, which lies outside the source roots: a path "
                        "leads from the folder of the file that names it, and stays below it",
                        file.lexically_normal().generic_string(), member,
                        Json(name).dump(-1, ' ', false, Json::error_handler_t::replace)));
    }
}

Json Job::ReadWithIncludes(const Path& place, std::set<Path> includers) {
    const Path normal = place.lexically_normal();
    if (!includers.insert(normal).second) {
        throw Platform::FormatError(fmt::format("{} includes itself", normal.generic_string()));
    }
    const SourceRoots::File file = m_sourceRoots.Read(normal, MostSourceBytes);
    m_inputs.insert(file.Place);
    CountRead(normal, file.Bytes.size());
    Json own = Platform::ParseJson(file.Bytes, normal.generic_string());
    for (const Platform::KeyWrittenTwice& key : Platform::KeysWrittenTwice(file.Bytes)) {
        Platform::Terminal::Error(
            fmt::format("{}{}: {}", WarningLead, normal.generic_string(), key.Text()));
    }
    if (!own.contains("Include")) {
        return own;
    }

    Json merged;
    for (const Json& included : own["Include"]) {
        if (!included.is_string()) {
            throw Platform::FormatError(fmt::format("{}: an \"Include\" is a path, not {}",
                                                    normal.generic_string(), included.dump()));
        }
        RequireInsideRoots(normal, "Include", included.get<std::string>());
        LayOver(merged,
                ReadWithIncludes(normal.parent_path() / included.get<std::string>(), includers));
    }
    own.erase("Include");
    LayOver(merged, own);
    return merged;
}

void Job::CountRead(const Path& place, uintmax_t bytes) {
    m_filesRead += 1;
    m_bytesRead += bytes;
    if (m_filesRead > MostFilesRead) {
        throw Platform::FormatError(fmt::format(
            "{} would be file {} read for it, but a source with all that it includes reads at "
            "most {} files, each counted as often as it is included",
            place.generic_string(), m_filesRead, MostFilesRead));
    }
    if (m_bytesRead > MostBytesRead) {
        throw Platform::FormatError(fmt::format(
            "{} would make {} bytes read for it, but a source with all that it includes reads at "
            "most {} MiB, each file counted as often as it is included",
            place.generic_string(), m_bytesRead, MostBytesRead >> 20));
    }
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

bool Job::InFirstRoot(const Path& name) const {
    return m_sourceRoots.FirstHolds((m_folder / name).lexically_normal());
}

std::string Job::AddressOf(const Path& name) const {
    return ("Assets" / m_folder / name).lexically_normal().generic_string();
}

}  // namespace Baker
