#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/LogSubject.h"

namespace QELM::Engine {

/// Leads from a line of a battle's joined trigger script back to the module that wrote it. The
/// joined text begins with one line of its own, then has each module's text, dependencies first, as
/// the body of a wrapper function; so the interpreter's line numbers run through every module.
class JoinedScript {
public:
    /// A line of one module's own "Trigger.lua.txt", counted from 1.
    struct Place {
        std::string Module;
        int Line = 0;
    };

    /// Reads the joined text once; it is not kept.
    explicit JoinedScript(std::string_view text);

    /// Where a line of the joined text, counted from 1, came from. A wrapper's closing lines count
    /// as the line after the module's last; the first line and lines past the last module are
    /// nobody's.
    std::optional<Place> Locate(int line) const;

    /// The lines of the joined text that the interpreter's `message` names: the first position in
    /// it, in the form "Trigger.txt:144:", and the line that a syntax error points back at, where
    /// the block or long string that it left open began ("... at line 12)"). Read where the
    /// message is logged, so that the line carries them and nothing later reads its words.
    static Platform::LogSubject PlaceIn(std::string_view message);

    /// The modules, in the order that their texts come.
    std::vector<std::string> Modules() const;

private:
    struct Span {
        std::string Module;
        int Header = 0;
        int Footer = 0;
    };

    std::vector<Span> m_spans;
};

}  // namespace QELM::Engine
