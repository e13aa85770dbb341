#include "game/app/ErrorSummary.h"

#include <fmt/format.h>

#include <algorithm>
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

/// What to add to a line so that it says where to look. `level` is the module that the battle
/// was played from.
std::string WhereToLook(const Platform::LogLine& line, std::string_view level,
                        const JoinedScript& script, NameFinder& names) {
    const Platform::LogSubject& subject = line.Subject;
    if (subject.ScriptLine > 0) {
        // A syntax error may point back at where a block opened, by a line of the joined text.
        const int opened = subject.ScriptOpenedAt;
        const auto from = opened > 0 ? script.Locate(opened) : std::nullopt;
        if (const auto place = script.Locate(subject.ScriptLine)) {
            std::string where = fmt::format(" [{}/Trigger.lua.txt:{}", place->Module, place->Line);
            if (from) {
                where += fmt::format("; its line {} is {}/Trigger.lua.txt:{}", opened, from->Module,
                                     from->Line);
            }
            return where + "]";
        }
        // A long string or comment that is never closed runs on to the end of the joined text,
        // which is no module's own; where it opened is the place to look.
        if (from) {
            return fmt::format(" [{}/Trigger.lua.txt:{}]", from->Module, from->Line);
        }
    }
    std::string where;
    if (line.Kind == Platform::LogKind::MissingLevel) {
        if (const auto place = CampaignPlace(level)) {
            where += fmt::format(" [the campaign names it at {}]", *place);
        }
        return where;
    }
    if (subject.Field.find('_') != std::string::npos) {
        where += fmt::format(" [written {}]", AsWritten(subject.Field));
    }
    // A line about a record points at where it is defined, and one about a name that is used in
    // vain at where it is used: a record under that name may well be written somewhere, such as in
    // a file that failed to read, and is not what the line is about.
    if (!subject.Name.empty()) {
        const Written as =
            subject.As == Platform::LogSubject::Role::Used ? Written::AsValue : Written::AsKey;
        if (const auto place = names.Find(subject.Name, as, subject.File)) {
            where += fmt::format(" [\"{}\" is at {}]", subject.Name, *place);
        }
    }
    return where;
}

}  // namespace

ErrorSummary::ErrorSummary()
    : m_listener([this](const Platform::LogLine& line) {
          if (line.Level != Platform::LogLevel::Warning || line.Kind != Platform::LogKind::Slip) {
              return;
          }
          const std::scoped_lock lock(m_slips.Mutex);
          ++m_slips.Count;
          if (m_slips.First.size() < Platform::Log::KeptErrorLines) {
              m_slips.First.push_back(
                  {line.Level,
                   std::string(Platform::Text::CutAt(line.Text, Platform::Log::KeptLineLength)),
                   line.Kind, line.Subject});
          }
      }) {
    Platform::Log::SetCauseTest(&CauseRank);
}

ErrorSummary::~ErrorSummary() {
    Platform::Log::SetCauseTest(nullptr);
}

int ErrorSummary::CauseRank(Platform::LogKind kind) {
    switch (kind) {
        case Platform::LogKind::MissingLevel: return 2;
        case Platform::LogKind::UnreadFile: return 1;
        case Platform::LogKind::Plain:
        case Platform::LogKind::Slip: break;
    }
    return 0;
}

std::vector<std::string> ErrorSummary::Lines(std::string_view level,
                                             std::string_view script) const {
    const int count = Platform::Log::ErrorCount();
    int slipCount = 0;
    std::vector<Platform::LogLine> slips;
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
        lines.emplace_back(cause->Kind == Platform::LogKind::MissingLevel
                               ? "The level is not there, and the other errors follow from that:"
                               : "The first file that failed to read, which the errors after it "
                                 "may follow from:");
        lines.push_back(fmt::format(
            "  {}{}{}", cause->Level == Platform::LogLevel::Error ? "error: " : "warning: ",
            cause->Text, WhereToLook(*cause, level, joined, names)));
    }
    const std::vector<Platform::LogLine> errors = FirstErrors();
    std::vector<Platform::LogLine> others = errors;
    if (cause && cause->Level == Platform::LogLevel::Error) {
        std::erase_if(others,
                      [&](const Platform::LogLine& error) { return error.Text == cause->Text; });
    }
    if (!others.empty()) {
        lines.emplace_back(cause                ? "Then:"
                           : errors.size() == 1 ? "The error:"
                                                : "The first errors:");
    }
    for (const Platform::LogLine& error : others) {
        lines.push_back(
            fmt::format("  error: {}{}", error.Text, WhereToLook(error, level, joined, names)));
    }
    if (count > static_cast<int>(errors.size())) {
        lines.push_back(fmt::format("  and {} more.", count - static_cast<int>(errors.size())));
    }
    if (!slips.empty()) {
        lines.emplace_back(slips.size() == 1 ? "The slip, read as written:"
                                             : "The first slips, read as written:");
    }
    for (const Platform::LogLine& slip : slips) {
        lines.push_back(
            fmt::format("  warning: {}{}", slip.Text, WhereToLook(slip, level, joined, names)));
    }
    if (slipCount > static_cast<int>(slips.size())) {
        lines.push_back(fmt::format("  and {} more.", slipCount - static_cast<int>(slips.size())));
    }
    return lines;
}

}  // namespace QELM::TarnWick
