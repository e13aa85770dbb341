#include "engine/scripting/JoinedScript.h"

#include <charconv>

#include "engine/scripting/ScriptingSystem.h"

namespace QELM::Engine {
namespace {

constexpr std::string_view WrapperHead = "function DummyWrapper_";
constexpr std::string_view ResultHead = "GameModules[\"";

/// The digits of "function DummyWrapper_<digits>()", if the line is one.
std::optional<std::string_view> WrapperIndex(std::string_view line) {
    if (!line.starts_with(WrapperHead) || !line.ends_with("()")) {
        return std::nullopt;
    }
    return line.substr(WrapperHead.size(), line.size() - WrapperHead.size() - 2);
}

/// The module name of `GameModules["<name>"] = DummyWrapper_<index>()`, as it was escaped for Lua.
std::optional<std::string_view> ResultName(std::string_view line, std::string_view index) {
    const std::string tail = "\"] = DummyWrapper_" + std::string(index) + "()";
    if (!line.starts_with(ResultHead) || !line.ends_with(tail) ||
        line.size() < ResultHead.size() + tail.size()) {
        return std::nullopt;
    }
    return line.substr(ResultHead.size(), line.size() - ResultHead.size() - tail.size());
}

/// Undoes the three-digit decimal escapes that the joined text puts in a module's name.
std::string Unescape(std::string_view name) {
    std::string text;
    for (size_t i = 0; i < name.size(); ++i) {
        int code = 0;
        if (name[i] == '\\' && i + 3 < name.size() &&
            std::from_chars(name.data() + i + 1, name.data() + i + 4, code).ptr ==
                name.data() + i + 4) {
            text += static_cast<char>(code);
            i += 3;
        } else {
            text += name[i];
        }
    }
    return text;
}

}  // namespace

JoinedScript::JoinedScript(std::string_view text) {
    std::optional<std::string_view> openIndex;
    int header = 0;
    std::string_view previous;
    int number = 0;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        ++number;
        if (!openIndex) {
            openIndex = WrapperIndex(line);
            header = number;
        } else if (const auto name = ResultName(line, *openIndex); name && previous == "end") {
            m_spans.push_back({Unescape(*name), header, number - 1});
            openIndex.reset();
        }
        previous = line;
        start = end + 1;
    }
}

std::optional<JoinedScript::Place> JoinedScript::Locate(int line) const {
    for (const Span& span : m_spans) {
        if (line > span.Header && line <= span.Footer + 1) {
            return Place{span.Module, std::min(line, span.Footer) - span.Header};
        }
    }
    return std::nullopt;
}

std::optional<JoinedScript::Place> JoinedScript::LocateIn(std::string_view message) const {
    const std::string mark = std::string(ScriptingSystem::ChunkName) + ":";
    const size_t at = message.find(mark);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    const char* digits = message.data() + at + mark.size();
    int line = 0;
    const auto [after, error] = std::from_chars(digits, message.data() + message.size(), line);
    if (error != std::errc() || after == digits) {
        return std::nullopt;
    }
    return Locate(line);
}

std::vector<std::string> JoinedScript::Modules() const {
    std::vector<std::string> modules;
    for (const Span& span : m_spans) {
        modules.push_back(span.Module);
    }
    return modules;
}

}  // namespace QELM::Engine
