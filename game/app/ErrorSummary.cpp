#include "game/app/ErrorSummary.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "engine/bridge/loading/ModuleResolver.h"
#include "engine/bridge/loading/SharedDataLoader.h"
#include "engine/scripting/JoinedScript.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace QELM::TarnWick {
namespace {

using Engine::JoinedScript;
using Platform::Log::FirstCause;
using Platform::Log::FirstErrors;

/// How the loader says that a level's module is nowhere, so that none of its files can be read.
constexpr std::string_view MissingLevel = "There is no level \"";
/// How the player starts the line that says so; a script's error may say anything.
constexpr std::string_view LevelNotLoaded = "The level could not be loaded. ";

constexpr const char* LevelFiles[] = {"SpawnWaves.json", "GameEntityList.json", "Waypoints.json"};

/// The line of `text` at which its byte `at` stands.
long LineAt(std::string_view text, size_t at) {
    return std::count(text.begin(), text.begin() + static_cast<long>(at), '\n') + 1;
}

/// How a name stands where it is written: as the key that a record is defined under, or as a value
/// that refers to a record or a module.
enum class Written { AsKey, AsValue };

/// Finds where a record or module name is written in the data files of a battle's modules. Reads
/// each file at most once, and only when asked.
class NameFinder {
public:
    explicit NameFinder(std::vector<std::string> modules) : m_modules(std::move(modules)) {}

    /// "Module/File.json:line" of the first place that writes `name` as a JSON string the way
    /// `wanted` says, in the files called `only` when that is given; nothing when none does, since
    /// a place that writes it the other way is another record's. A later module's record replaces
    /// an earlier one's of the same name, so keys are looked for from the last module back.
    std::optional<std::string> Find(std::string_view name, Written wanted,
                                    std::string_view only = {}) {
        const std::string quoted = fmt::format("\"{}\"", name);
        const auto modules = wanted == Written::AsKey
                                 ? std::vector(m_modules.rbegin(), m_modules.rend())
                                 : m_modules;
        for (const std::string& module : modules) {
            for (const auto& files :
                 {std::span<const char* const>(Engine::SharedDataLoader::DataModuleFiles),
                  std::span<const char* const>(LevelFiles)}) {
                for (const char* file : files) {
                    if (only.empty() || only == file) {
                        if (auto place = FindIn(module, file, quoted, wanted)) {
                            return place;
                        }
                    }
                }
            }
        }
        return std::nullopt;
    }

private:
    std::optional<std::string> FindIn(const std::string& module, const char* file,
                                      const std::string& quoted, Written way) {
        const std::string& text = Read(fmt::format("{}/{}", module, file));
        for (size_t at = text.find(quoted); at != std::string::npos;
             at = text.find(quoted, at + 1)) {
            if (WrittenAt(text, at + quoted.size()) == way) {
                return fmt::format("{}/{}:{}", module, file, LineAt(text, at));
            }
        }
        return std::nullopt;
    }

    /// A string that a colon follows is a key. `end` is just past its closing quote.
    static Written WrittenAt(std::string_view text, size_t end) {
        const size_t next = text.find_first_not_of(" \t\r\n", end);
        return next != std::string_view::npos && text[next] == ':' ? Written::AsKey
                                                                   : Written::AsValue;
    }

    const std::string& Read(const std::string& path) {
        const auto [entry, added] = m_texts.try_emplace(path);
        const std::string address =
            fmt::format("Assets/{}/{}", Engine::ModuleResolver::GameDataPrefix, path);
        if (added && Platform::Assets::Exists(address)) {
            Platform::Log::Guard([&] { entry->second = Platform::Assets::ReadBytes(address); });
        }
        return entry->second;
    }

    std::vector<std::string> m_modules;
    std::map<std::string, std::string> m_texts;
};

/// "Bundles/Data/Campaign.json:line" of the campaign's entry for the level of that module name,
/// which is its world's path, a slash and the level's own path.
std::optional<std::string> CampaignPlace(std::string_view module) {
    constexpr std::string_view File = "Bundles/Data/Campaign.json";
    const std::string address = fmt::format("Assets/{}", File);
    const size_t slash = module.rfind('/');
    std::string text;
    if (slash == std::string_view::npos || !Platform::Assets::Exists(address) ||
        !Platform::Log::Guard([&] { text = Platform::Assets::ReadBytes(address); })) {
        return std::nullopt;
    }
    // A level's path is written after its world's.
    const size_t world = text.find(fmt::format("\"{}\"", module.substr(0, slash)));
    const size_t level =
        world == std::string::npos
            ? world
            : text.find(fmt::format("\"{}\"", module.substr(slash + 1)), world + slash + 2);
    if (level == std::string::npos) {
        return std::nullopt;
    }
    return fmt::format("{}:{}", File, LineAt(text, level));
}

/// The text between the first `open` and the `close` after it.
std::string_view Between(std::string_view text, std::string_view open, std::string_view close) {
    const size_t start = text.find(open);
    if (start == std::string_view::npos) {
        return {};
    }
    const std::string_view rest = text.substr(start + open.size());
    return rest.substr(0, rest.find(close));
}

/// The words that lead up to a name in a line that says a record refers to it in vain. Such a line
/// is about the place where the name is used: a record under that name may well be written
/// somewhere, such as in a file that failed to read, and is not what the line is about.
constexpr std::string_view UseLeads[] = {
    "cannot be found, Unit name ",
    "cannot be found, Group name ",
    " reference ",
    "Invalid name ",
    "has an invalid validator ",
    "Data Error: Invalid effect ",
    "Yield group with name ",
};

struct NamedRecord {
    std::string_view Name;
    Written As = Written::AsKey;
};

/// The record that a catalog line names first in angle brackets, or the module that a file was
/// missing from, and how it is written where the line's fault is; no name when the brackets hold
/// a number, since those are entry indices and ids.
NamedRecord NamedIn(std::string_view text) {
    if (const auto module = Between(text, " from data module ", "\n"); !module.empty()) {
        return {module, Written::AsValue};
    }
    const std::string_view name = Between(text, "<", ">");
    const bool number = std::ranges::all_of(name, [](char c) { return c >= '0' && c <= '9'; });
    const std::string_view lead = text.substr(0, text.find('<'));
    const bool used = std::ranges::any_of(
        UseLeads, [&](std::string_view words) { return lead.ends_with(words); });
    return {number ? std::string_view() : name, used ? Written::AsValue : Written::AsKey};
}

/// The schema names a field in snake case, and a file's author wrote it in camel case.
std::string AsWritten(std::string_view field) {
    std::string written;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '_' && i + 1 < field.size()) {
            written += static_cast<char>(std::toupper(static_cast<unsigned char>(field[++i])));
        } else {
            written += field[i];
        }
    }
    return written;
}

/// The file of the records that a line is about, when it starts with their kind ("Ability Data
/// Validation Failed: ...", "Effect <Burn> is of type ..."); empty when it does not say. Records of
/// other kinds may share a name, and the line is about none of theirs.
std::string_view KindFileOf(std::string_view text) {
    const std::string_view kind = text.substr(0, text.find(' '));
    for (const std::string_view file : Engine::SharedDataLoader::DataModuleFiles) {
        if (!kind.empty() && file.starts_with(kind) && file.substr(kind.size()) == ".json") {
            return file;
        }
    }
    return {};
}

/// What to add to a line so that it says where to look.
std::string WhereToLook(std::string_view text, const JoinedScript& script, NameFinder& names) {
    if (const auto place = script.LocateIn(text)) {
        std::string where = fmt::format(" [{}/Trigger.lua.txt:{}", place->Module, place->Line);
        // A syntax error may point back at where a block opened, by a line of the joined text.
        const std::string_view opened = Between(text, " at line ", ")");
        int line = 0;
        const auto [end, error] =
            std::from_chars(opened.data(), opened.data() + opened.size(), line);
        if (error == std::errc() && end == opened.data() + opened.size()) {
            if (const auto from = script.Locate(line)) {
                where += fmt::format("; its line {} is {}/Trigger.lua.txt:{}", line, from->Module,
                                     from->Line);
            }
        }
        return where + "]";
    }
    std::string where;
    if (const auto level = Between(text, MissingLevel, "\""); !level.empty()) {
        if (const auto place = CampaignPlace(level)) {
            where += fmt::format(" [the campaign names it at {}]", *place);
        }
        return where;
    }
    if (const auto field = Between(text, "(at ", ")"); field.find('_') != std::string::npos) {
        where += fmt::format(" [written {}]", AsWritten(field));
    }
    // A file that the schema refused is named bare, and its bad value is all that leads to it.
    if (const auto value = Between(text, "Invalid enum value: ", " "); !value.empty()) {
        if (const auto place =
                names.Find(value, Written::AsValue, Between(text, "Input file ", " "))) {
            where += fmt::format(" [\"{}\" is at {}]", value, *place);
        }
    } else if (const NamedRecord named = NamedIn(text); !named.Name.empty()) {
        if (const auto place = names.Find(named.Name, named.As, KindFileOf(text))) {
            where += fmt::format(" [\"{}\" is at {}]", named.Name, *place);
        }
    }
    return where;
}

}  // namespace

ErrorSummary::ErrorSummary()
    : m_listener([this](const Platform::LogLine& line) {
          if (line.Level != Platform::LogLevel::Warning || !IsSlip(line.Text)) {
              return;
          }
          const std::scoped_lock lock(m_slips.Mutex);
          ++m_slips.Count;
          if (m_slips.First.size() < Platform::Log::KeptErrorLines) {
              m_slips.First.emplace_back(
                  Platform::Text::CutAt(line.Text, Platform::Log::KeptLineLength));
          }
      }) {
    Platform::Log::SetCauseTest(&CauseRank);
}

ErrorSummary::~ErrorSummary() {
    Platform::Log::SetCauseTest(nullptr);
}

int ErrorSummary::CauseRank(std::string_view text) {
    if (text.starts_with(LevelNotLoaded) &&
        text.substr(LevelNotLoaded.size()).starts_with(MissingLevel)) {
        return MissingLevelRank;
    }
    const bool unparsed =
        text.starts_with("Input file ") && text.find(" is not a valid ") != std::string_view::npos;
    const bool missing = text.starts_with("Failed to load file ") &&
                         (text.find(" from data module ") != std::string_view::npos ||
                          text.find(" from level ") != std::string_view::npos);
    const bool unread = unparsed || missing || text.starts_with("Failed to parse json file ") ||
                        (text.starts_with("The data.bytes of module ") &&
                         text.find(" is damaged") != std::string_view::npos);
    return unread ? UnreadFileRank : 0;
}

bool ErrorSummary::IsSlip(std::string_view text) {
    // A file that did not parse is a cause, which the error that follows it brings to the account.
    const bool read =
        text.starts_with("Input file ") && text.find(" is not a valid ") == std::string_view::npos;
    return read || text.starts_with("Terrain.json: ") ||
           text.starts_with("Ability Data Warning: ") ||
           text.starts_with("The message board has no picture ");
}

std::vector<std::string> ErrorSummary::Lines(std::string_view level,
                                             std::string_view script) const {
    const int count = Platform::Log::ErrorCount();
    int slipCount = 0;
    std::vector<std::string> slips;
    {
        const std::scoped_lock lock(m_slips.Mutex);
        slipCount = m_slips.Count;
        slips = m_slips.First;
    }
    if (count == 0 && slipCount == 0) {
        return {};
    }
    const JoinedScript joined(script);
    std::vector<std::string> modules = joined.Modules();
    if (modules.empty() && !level.empty()) {
        modules.emplace_back(level);
    }
    NameFinder names(std::move(modules));

    const std::string slipsSaid = slipCount == 0 ? ""
                                                 : fmt::format("{} {} warned of", slipCount,
                                                               slipCount == 1 ? "slip" : "slips");
    const std::string errorsSaid = count == 0 ? ""
                                              : fmt::format("{} error {} logged", count,
                                                            count == 1 ? "line was" : "lines were");
    std::vector<std::string> lines{
        fmt::format("tarnwick: {}{}{}{}.", errorsSaid, count != 0 && slipCount != 0 ? " and " : "",
                    slipsSaid, Platform::Log::Enabled() ? "" : " (--dev prints every line)")};
    const auto cause = FirstCause();
    if (cause) {
        lines.emplace_back(CauseRank(cause->Text) == MissingLevelRank
                               ? "The level is not there, and the other errors follow from that:"
                               : "The first file that failed to read, which the errors after it "
                                 "may follow from:");
        lines.push_back(fmt::format(
            "  {}{}{}", cause->Level == Platform::LogLevel::Error ? "error: " : "warning: ",
            cause->Text, WhereToLook(cause->Text, joined, names)));
    }
    const std::vector<std::string> errors = FirstErrors();
    std::vector<std::string> others = errors;
    if (cause && cause->Level == Platform::LogLevel::Error) {
        std::erase(others, cause->Text);
    }
    if (!others.empty()) {
        lines.emplace_back(cause                ? "Then:"
                           : errors.size() == 1 ? "The error:"
                                                : "The first errors:");
    }
    for (const std::string& error : others) {
        lines.push_back(fmt::format("  error: {}{}", error, WhereToLook(error, joined, names)));
    }
    if (count > static_cast<int>(errors.size())) {
        lines.push_back(fmt::format("  and {} more.", count - static_cast<int>(errors.size())));
    }
    if (!slips.empty()) {
        lines.emplace_back(slips.size() == 1 ? "The slip, read as written:"
                                             : "The first slips, read as written:");
    }
    for (const std::string& slip : slips) {
        lines.push_back(fmt::format("  warning: {}{}", slip, WhereToLook(slip, joined, names)));
    }
    if (slipCount > static_cast<int>(slips.size())) {
        lines.push_back(fmt::format("  and {} more.", slipCount - static_cast<int>(slips.size())));
    }
    return lines;
}

}  // namespace QELM::TarnWick
