#pragma once

#include <string>
#include <string_view>

namespace Platform {

/// The record or module that a warning or error line is about, as the code that makes the line
/// knows it, so that the account that ends a run can point at where the data writes it without
/// reading the line's words. All empty for a line that names nothing of the data.
struct LogSubject {
    /// How the line stands to the name: it is about the record defined under the name, or about a
    /// place that refers to it (which is where to look when no record of that name is there).
    enum class Role { Defined, Used };

    std::string Name;
    Role As = Role::Defined;
    /// The file of a data module to look for the name in, such as "Effect.json" for an effect that
    /// the line is about, or the file whose value the line refuses; empty for any file. Records of
    /// other kinds may share a name, and the line is about none of theirs.
    std::string File;
    /// The schema's path of the field that the line is about, such as "weather_settings.time";
    /// its author wrote the camel-case JSON keys.
    std::string Field;
    /// For a fault of the battle's trigger script: the line of its joined text that the interpreter
    /// put the fault at, and the line where a block or long string that was left open began; 0
    /// where the interpreter gave none.
    int ScriptLine = 0;
    int ScriptOpenedAt = 0;

    static LogSubject Defined(std::string_view name, std::string_view file = {}) {
        return {std::string(name), Role::Defined, std::string(file), {}};
    }

    static LogSubject Used(std::string_view name, std::string_view file = {}) {
        return {std::string(name), Role::Used, std::string(file), {}};
    }

    static LogSubject OfField(std::string_view field) {
        return {{}, Role::Defined, {}, std::string(field)};
    }

    bool operator==(const LogSubject&) const = default;
};

}  // namespace Platform
