#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FieldTable.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tools/baker/SourceRoots.h"

namespace Baker {

using Platform::Json;
using Platform::Files::Path;

/// One source being baked, such as "Sounds/Coin.sound.json". What its recipe writes goes into the
/// same folder of the generated root. The job notes every file read and written, so that the build
/// knows when to run it again and what to clear away.
///
/// The files that a source reads (includes, tile sets) are found the way the game finds assets:
/// by their place below a root, in the first of the source roots that has one. So a level in a
/// folder laid over `assets/` reaches the shipped files by the same relative paths as a shipped
/// level does.
class Job {
public:
    /// `source` is relative to `sourceRoot`, which is searched first and then `fallbackRoots`.
    /// With a `sourceDescriptor` of 0 or more, `sourceRoot` is the folder that it holds open, and
    /// its path only names it.
    Job(Path sourceRoot, Path generatedRoot, const Path& source,
        std::vector<Path> fallbackRoots = {}, int sourceDescriptor = -1);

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

    // File names are relative to the source's folder. Reading throws an IoError when no root has
    // the file, and an ArgumentError for a name that is absolute or leads out of the roots.
    Json Read(const Path& name);
    /// The same for a name that the source gives in `member`, which a refusal names.
    Json Read(const Path& name, std::string_view member);
    void Write(const Path& name, std::string_view bytes);

    /// Whether a map also writes the tile sets that it carves from the first source root, as their
    /// own bakes would: for a bake of one level's map alone.
    bool WritesTileSets() const { return m_writesTileSets; }
    void WriteTileSetsToo() { m_writesTileSets = true; }
    /// Whether the file `name`, relative to the source's folder, is one of the first source root.
    bool InFirstRoot(const Path& name) const;

    /// The address under which the game finds what is written under this name.
    std::string AddressOf(const Path& name) const;

    /// Full paths.
    const std::set<Path>& Inputs() const { return m_inputs; }
    /// Relative to the generated root.
    const std::set<Path>& Outputs() const { return m_outputs; }

private:
    /// `place` is relative to the roots.
    Json ReadWithIncludes(const Path& place, std::set<Path> includers);
    /// Counts a file of `bytes` read at `place`, and throws, naming it, past the bounds of what
    /// one source reads.
    void CountRead(const Path& place, uintmax_t bytes);
    /// Throws, naming `file` and its `member`, unless `name` leads from the file's folder to a
    /// place below the roots.
    void RequireInsideRoots(const Path& file, std::string_view member,
                            const std::string& name) const;

    SourceRoots m_sourceRoots;
    Path m_generatedRoot;
    Path m_folder;
    Path m_fileName;
    std::string m_name;
    std::string m_kind;
    std::set<Path> m_inputs;
    std::set<Path> m_outputs;
    bool m_writesTileSets = false;
    int m_filesRead = 0;
    uintmax_t m_bytesRead = 0;
};

}  // namespace Baker
