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

/// Reads the positive number that `text` starts with, or, when `whole`, that is all of it.
bool WholeNumber(std::string_view text, int& number, bool whole = false) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || number <= 0 || (whole && end != text.data() + text.size())) {
        number = 0;
        return false;
    }
    return true;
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

Platform::LogSubject JoinedScript::PlaceIn(std::string_view message) {
    Platform::LogSubject place;
    const std::string mark = std::string(ScriptingSystem::ChunkName) + ":";
    const size_t at = message.find(mark);
    if (at == std::string_view::npos ||
        !WholeNumber(message.substr(at + mark.size()), place.ScriptLine)) {
        return place;
    }
    // Lua says where an unclosed block or long string began as "(to close 'x' at line N)" or
    // "(starting at line N)". A long string runs on past every module to the end of the text, so
    // for it that line is the only one that leads back to a module.
    constexpr std::string_view opened = " at line ";
    if (const size_t start = message.find(opened); start != std::string_view::npos) {
        const std::string_view rest = message.substr(start + opened.size());
        const size_t close = rest.find(')');
        if (close == std::string_view::npos ||
            !WholeNumber(rest.substr(0, close), place.ScriptOpenedAt, true)) {
            place.ScriptOpenedAt = 0;
        }
    }
    return place;
}

std::vector<std::string> JoinedScript::Modules() const {
    std::vector<std::string> modules;
    for (const Span& span : m_spans) {
        modules.push_back(span.Module);
    }
    return modules;
}

}  // namespace QELM::Engine
