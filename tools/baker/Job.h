#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/core/FieldTable.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"

namespace Baker {

using Platform::Json;
using Platform::Files::Path;

/// One source being baked, such as "Sounds/Coin.sound.json". What its recipe writes goes into the
/// same folder of the generated root. The job notes every file read and written, so that the build
/// knows when to run it again and what to clear away.
class Job {
public:
    /// `source` is relative to `sourceRoot`.
    Job(Path sourceRoot, Path generatedRoot, const Path& source);

    /// "Coin" and "sound".
    const std::string& Name() const { return m_name; }
    const std::string& Kind() const { return m_kind; }

    /// The description, laid over the files that its "Include" lists.
    Json Source() { return Read(m_fileName); }

    /// The same as a record with a field table; a member that the table lacks is an error.
    template <typename Record>
    Record SourceAs() {
        return Platform::FromValue<Record>(Platform::Value::FromJson(Source()));
    }

    // File names are relative to the source's folder.
    Json Read(const Path& name);
    void Write(const Path& name, std::string_view bytes);

    /// The address under which the game finds what is written under this name.
    std::string AddressOf(const Path& name) const;

    /// Full paths.
    const std::set<Path>& Inputs() const { return m_inputs; }
    /// Relative to the generated root.
    const std::set<Path>& Outputs() const { return m_outputs; }

private:
    Json ReadWithIncludes(const Path& file, std::set<Path> includers);

    Path m_sourceRoot;
    Path m_generatedRoot;
    Path m_folder;
    Path m_fileName;
    std::string m_name;
    std::string m_kind;
    std::set<Path> m_inputs;
    std::set<Path> m_outputs;
};

}  // namespace Baker
