/*
 * Gathers a level's module and the modules it depends on, merges their records into one set,
 * resolves parents and defaults, and fills the shared catalogues, the script text and the waypoint
 * and entity data. Load drives this in a fixed order, with dependencies ahead of the modules that
 * name them. Reads go through ReadFirst, which tries the locations in turn until a file is
 * accepted and counts each file offered, so that an absent module can be told from an unreadable
 * one. Unreadable JSON is logged and passed over, while damaged binary data or an absent level
 * ends the load.
 */
#include "engine/bridge/loading/SharedDataLoader.h"

#include <fmt/ranges.h>

#include "engine/common/VexaUtil.h"
#include "engine/data/preparation/DataDefaults.h"
#include "engine/data/preparation/DataNormalizer.h"
#include "engine/data/preparation/DataParentResolver.h"
#include "platform/core/JsonKeys.h"
#include "platform/core/MemoryAccount.h"
#include "platform/core/Settings.h"
#include "platform/core/Text.h"
#include "schema/records/BinaryForm.h"
#include "schema/records/JsonForm.h"
#include "schema/records/Maps.h"

namespace QELM::Engine {
namespace {

using Platform::Task;
using Platform::Text::WithoutByteOrderMark;

constexpr const char* TriggerScriptFile = "Trigger.lua.txt";

using ParentPlaces = std::map<std::string, std::string, std::less<>>;

// The kind is part of the key because a unit and an actor may share a name: "Unit/Guard" and
// "Actor/Guard" are two places. WarnOfMissingParent must build its key the same way to find them.
std::string ParentKey(std::string_view kind, std::string_view record) {
    return fmt::format("{}/{}", kind, record);
}

/// Notes where each record of the map written under `mapKey` that names a parent names it. The
/// records are in the order written, so each is looked for after the one before, from the map's
/// own key on, since a record of another kind may have the same name; a name that is written with
/// escapes of its own is not found, and that record gets no place.
template <typename Entry, typename ParentOf>
void NoteParentPlaces(const Records::OrderedMap<Entry>& map, std::string_view mapKey,
                      ParentOf parentOf, std::string_view path, std::string_view text,
                      ParentPlaces& places) {
    if (map.empty()) {
        return;
    }
    const size_t start = Platform::KeyAt(text, mapKey);
    size_t from = start == std::string_view::npos ? 0 : start;
    for (const Entry& entry : map) {
        const std::string& parent = std::invoke(parentOf, entry.value());
        // A record without a parent is not searched for and leaves `from` as it was, so the next
        // search still starts after the last record found.
        const size_t record =
            parent.empty() ? std::string_view::npos : Platform::KeyAt(text, entry.key(), from);
        if (record == std::string_view::npos) {
            continue;
        }
        // One past the start of this key, so that the next search cannot find the same one again.
        from = record + 1;
        // The parent's name is searched for in quotes from the record on. If it does not appear
        // so, the line of the record itself is given instead.
        const size_t named = text.find(fmt::format("\"{}\"", parent), record);
        // A record that names a parent in more than one file keeps the place that was noted last.
        places.insert_or_assign(
            ParentKey(Records::ValueOf<Entry>::descriptor()->name(), entry.key()),
            fmt::format("{}, line {}", path,
                        Platform::Text::LineAt(text, named == std::string::npos ? record : named)));
    }
}

// A unit names its parent in a field of its own, base_unit, where the other kinds here use parent.
// Each string is the key under which the file's text holds that map, and has to match the map
// beside it.
void NoteParentPlaces(const Proto::DataFile& file, std::string_view path, std::string_view text,
                      ParentPlaces& places) {
    NoteParentPlaces(file.units(), "units", &Proto::Unit::base_unit, path, text, places);
    NoteParentPlaces(file.abilities(), "abilities", &Proto::Ability::parent, path, text, places);
    NoteParentPlaces(file.actors(), "actors", &Proto::Actor::parent, path, text, places);
    NoteParentPlaces(file.weapons(), "weapons", &Proto::Weapon::parent, path, text, places);
    NoteParentPlaces(file.behaviors(), "behaviors", &Proto::Behavior::parent, path, text, places);
    NoteParentPlaces(file.effects(), "effects", &Proto::Effect::parent, path, text, places);
}

/// `refusal` gets the reason when the file is of no use. `path` is the file's module, a slash and
/// its name, which the lines about it give.
std::optional<Proto::DataFile> ParseDataFile(std::string_view fileName, std::string_view path,
                                             std::string_view bytes, std::string& refusal,
                                             ParentPlaces& parentPlaces) {
    Proto::DataFile file;
    Records::JsonNotes notes;
    const std::string_view text = WithoutByteOrderMark(bytes);
    // Whatever was merged before an error is only in the local `file`, so a refused file is
    // dropped whole and the caller's records are untouched. A key that names no field does not
    // refuse the file; it is skipped and noted.
    try {
        Records::MergeJson(file, text, Records::UnknownKeys::Skip, &notes);
    } catch (const Records::JsonSyntaxError& error) {
        Log::Write(Platform::LogLevel::Error, Platform::LogKind::UnreadFile,
                   "Input file {} is not a valid json file: {}", fileName, error.what());
        refusal = error.what();
        return std::nullopt;
    } catch (const Records::JsonSchemaError& error) {
        // A value that the schema refused is looked for in this file alone.
        Platform::LogSubject subject = error.Subject();
        subject.File = fileName;
        Log::Write(
            Platform::LogLevel::Warning,
            fmt::format("Input file {} is not a valid proto json file: {}", fileName, error.what()),
            Platform::LogKind::UnreadFile, subject);
        refusal = error.what();
        return std::nullopt;
    }
    for (size_t i = 0; i < notes.Lines.size(); ++i) {
        Log::Slip(Platform::LogSubject::OfField(notes.Fields[i]), "Input file {}, {}", path,
                  notes.Lines[i]);
    }
    // Keys beyond those listed in the notes are only counted, and share one line.
    if (notes.Unlisted > 0) {
        Log::Slip("Input file {}: and {} more keys written twice or naming no field", path,
                  notes.Unlisted);
    }
    // Done before the normalizer is given the file to update, while the records still carry the
    // names that the text has.
    NoteParentPlaces(file, path, text, parentPlaces);
    const auto result = DataNormalizer::Normalize(
        file, DataNormalizer::NormalizeLevel::UpdateAndResolveConflict,
        DataNormalizer::LogLevel::WarningLog, DataNormalizer::LogLevel::ErrorLog, fileName);
    // Deprecated fields cost an error line but not the file, which is still returned for merging.
    if (result != DataNormalizer::NormalizeResult::NoDeprecatedFields) {
        Log::Error(
            "Input file {} is using deprecated data fields. Please fix it by loading and saving it "
            "using the data editor.",
            fileName);
    }
    return file;
}

// Merges straight into the caller's records, so an error may leave part of the bytes in them. The
// exception ends the load, which keeps a half-merged module from being played.
void MergeModuleBytes(Proto::DataFile& data, std::string_view module, std::string_view bytes) {
    try {
        Records::MergeBinary(data, bytes);
    } catch (const Records::ReadError& error) {
        throw Platform::FormatError(
            fmt::format("The {} of module {} is damaged: {}", SharedDataLoader::DataModuleBytesFile,
                        module, error.what()),
            Platform::LogKind::UnreadFile);
    }
}

// Lua reads a backslash and up to three decimal digits as one byte, so a quote (34) becomes \034
// and a line feed (10) becomes \010. The padding to three digits keeps a digit that follows in the
// name out of the escape. As unsigned char, the bytes of UTF-8 letters are above the space rather
// than negative, and pass unchanged.
std::string EscapeForLua(std::string_view text) {
    std::string escaped;
    for (const unsigned char c : text) {
        const bool special = c < ' ' || c == '"' || c == '\\';
        escaped += special ? fmt::format("\\{:03}", c) : std::string(1, static_cast<char>(c));
    }
    return escaped;
}

}  // namespace

// An empty level name stands for "Gameplay". The level's locations are worked out from m_level and
// m_resolver, and members are initialised in the order of their declaration, so both must be
// declared ahead of m_levelLocations.
SharedDataLoader::SharedDataLoader(std::string level, bool loadLevelFromDisk,
                                   bool loadLevelFromHttpServer, std::string httpServerAddress,
                                   ModifiedModules modifiedDataModules)
    : m_level(level.empty() ? "Gameplay" : std::move(level)),
      m_resolver(loadLevelFromDisk, loadLevelFromHttpServer, std::move(httpServerAddress)),
      m_levelLocations(m_resolver.Resolve(m_level)),
      m_modifiedDataModules(std::move(modifiedDataModules)) {}

Task SharedDataLoader::Load() {
    if (m_levelLocations.empty()) {
        // The resolver has said why the name is refused; there is nowhere to look for its files.
        throw Platform::IoError(fmt::format("There is no level {:?}.", m_level),
                                Platform::LogKind::MissingLevel);
    }
    ModuleList modules;
    co_await LoadDataModuleRecursively(m_level,
                                       [&](ModuleList list) { modules = std::move(list); });
    // Files are counted before they are parsed, so a level whose files are all unreadable gets
    // past this check. Modified data counts as the level being there even without a file.
    if (m_filesOffered == 0 && !m_modifiedDataModules.contains(m_level)) {
        throw Platform::IoError(fmt::format("There is no level {:?}.", m_level),
                                Platform::LogKind::MissingLevel);
    }

    Proto::DataFile data;
    // The table has to exist before the first wrapped script assigns into it.
    std::string scripts = "GameModules = {}\n";
    // Dependencies come first in the list, so their records are merged, and their scripts run,
    // before those of a module that names them. The index gives each wrapper function a name of
    // its own.
    for (int index = 0; const auto& [name, module] : modules) {
        const std::string making = "while merging the records of " + name;
        const Platform::Memory::Making label(making);
        Records::Merge(data, module.Proto);
        scripts += WrapScript(name, module.TriggerScript, index++);
        Platform::Memory::Check();
    }
    // The level's own file is read when the modules leave out either the waves or the weather. The
    // callback answers whether the merged data has waves by now, so a file read for its weather
    // alone draws no warning when a module already brought the waves.
    if (data.spawn_waves().empty() || !data.has_weather_settings()) {
        co_await LoadDataFile("SpawnWaves.json", [&](const Proto::DataFile& file) {
            Records::Merge(data, file);
            return !data.spawn_waves().empty();
        });
    }
    FillCatalogs(std::move(data));
    SharedData->ScriptData = std::move(scripts);

    co_await LoadJsonData("Waypoints.json", [this](const Platform::Json& lanes) {
        SharedData->WaypointsData.Load(lanes);
    });
    co_await LoadJsonData("GameEntityList.json", [this](Platform::Json units) {
        SharedData->GameEntityJsonData = std::move(units);
    });
    // Comes last, when the waypoints and the entity list have had their turn as well as the
    // catalogues.
    SharedData->ValidateCatalogs();
}

void SharedDataLoader::FillCatalogs(Proto::DataFile data) {
    const std::string making = "while making the catalogues of the records of " + m_level;
    const Platform::Memory::Making label(making);
    VexaUtil::LogTiming("====> Resolving defaults & parents");
    // Parents are resolved while a field that a record leaves out is still unset. A default filled
    // in earlier could no longer be told from a value of the record's own.
    DataParentResolver::ResolveDataParenting(
        data, [this](const auto& missing) { WarnOfMissingParent(missing); });
    DataDefaults::ApplyDefaults(data);
    // The hook sees the records with parents and defaults in place, and what it returns replaces
    // them before the catalogues are made.
    if (OnDataFileLoaded) {
        data = OnDataFileLoaded(std::move(data));
    }
    SharedData->PlayerData.RegisterDefaultPlayers();

    const auto file = std::make_shared<const Proto::DataFile>(std::move(data));
    // Development builds compare the records' binary form from before and after the catalogues are
    // made. In other builds both snapshots are alike and nothing is serialised, so the check costs
    // next to nothing.
    const auto snapshot = [&] {
        return Platform::IsDevelopmentBuild() ? Records::ToBinary(*file) : std::string();
    };
    const std::string before = snapshot();
    Platform::Memory::Check();
    SharedData->LoadCatalogs(file);
    Platform::Memory::Check();
    if (snapshot() != before) {
        Log::Error(
            "The data loading process has modified the input data. This shouldn't happen and "
            "indicates a programming error.");
    }
}

// Calls back with the module's dependencies first and the module itself last, each module once. If
// A depends on B and C, and B on C, then B's call yields C, B; A appends these, finds C already
// loaded and adds itself: C, B, A.
Task SharedDataLoader::LoadDataModuleRecursively(
    std::string module, Callback<ModuleList> callback,
    std::shared_ptr<std::set<std::string>> loadedModules) {
    const std::vector<ModuleLocation> locations = m_resolver.Resolve(module);
    const int offeredBefore = m_filesOffered;
    ModuleData data;
    std::string settingsFile;
    co_await ReadModuleData(module, locations, data.Proto, settingsFile);

    bool hasScript = false;
    const Accept takeScript = [&](std::string_view bytes) {
        data.TriggerScript = WithoutByteOrderMark(bytes);
        return true;
    };
    co_await ReadModuleFile(module, locations, TriggerScriptFile, takeScript, hasScript);
    // The count is compared before any dependency is read, since their files raise it too. No
    // change means that neither a data file nor a script of this module was offered.
    if (m_filesOffered == offeredBefore && !m_modifiedDataModules.contains(module)) {
        m_absentModules.insert(module);
    }

    // The outermost call makes the set, and the calls below it share the same one.
    if (!loadedModules) {
        loadedModules = std::make_shared<std::set<std::string>>();
    }
    // Entered before the dependencies are walked: if A and B depend on each other, B finds A in
    // the set and the recursion ends.
    loadedModules->insert(module);
    ModuleList result;
    const Callback<ModuleList> append = [&](ModuleList list) {
        std::ranges::move(list, std::back_inserter(result));
    };
    for (const std::string& dependency : data.Proto.settings().dependencies()) {
        // A name that leads out of the levels folder is refused once, and counts as not listed.
        if (!ModuleResolver::IsModuleName(dependency)) {
            ModuleResolver::ReportBadName(dependency);
        } else if (!loadedModules->contains(dependency)) {
            co_await LoadDataModuleRecursively(dependency, append, loadedModules);
            // Most likely a misspelt name, which the lines about each of its files do not show.
            if (m_absentModules.contains(dependency)) {
                // Only the first module to list an absent dependency is named here; for later ones
                // the name is already in loadedModules and is passed over.
                m_missingModules.push_back(fmt::format(
                    "{} of module {} depends on {:?}, which is no module: none of its files is "
                    "there.",
                    settingsFile, module, dependency));
            }
        }
    }
    // The module is moved only now, because the loop above walks a list inside it. An absent
    // module is added as well, with no records and an empty script.
    result.emplace_back(std::move(module), std::move(data));
    callback(std::move(result));
}

// Takes the records from the first of three sources that has them: the modified data, the binary
// file, or the separate JSON files. `settingsFile` is set to whichever holds the dependencies, for
// the caller's message about a missing one.
Task SharedDataLoader::ReadModuleData(std::string module, std::vector<ModuleLocation> locations,
                                      Proto::DataFile& data, std::string& settingsFile) {
    // Modified data replaces the module's data files only; the caller still reads its script from
    // the locations.
    if (const auto modified = m_modifiedDataModules.find(module);
        modified != m_modifiedDataModules.end()) {
        MergeModuleBytes(data, module, modified->second);
        settingsFile = "The data";
        co_return;
    }
    settingsFile = DataModuleBytesFile;

    bool found = false;
    const Accept mergeBytes = [&](std::string_view bytes) {
        MergeModuleBytes(data, module, bytes);
        return true;
    };
    VexaUtil::LogTiming("Loading data file {} from module {}", DataModuleBytesFile, module);
    bool offered = false;
    co_await ReadFirst(locations, DataModuleBytesFile, mergeBytes, found, offered);
    if (found) {
        co_return;
    }
    settingsFile = "Settings.json";

    Log::Warning(
        "Module {} doesn't have binary file data.bytes. Falling back to slower json loading.",
        module);
    // Each file is looked for on its own, so the files of one module may come from different
    // locations.
    for (const char* fileName : DataModuleFiles) {
        const Accept mergeJson = [&](std::string_view bytes) {
            const auto file = ParseDataFile(fileName, fmt::format("{}/{}", module, fileName), bytes,
                                            m_refusal, m_parentPlaces);
            if (file) {
                // Merged only once the whole file has parsed. A refused file adds nothing, and
                // returning false sends ReadFirst on to the next location.
                Records::Merge(data, *file);
            }
            return file.has_value();
        };
        co_await ReadModuleFile(module, locations, fileName, mergeJson, found);
    }
}

Task SharedDataLoader::ReadModuleFile(std::string module, std::vector<ModuleLocation> locations,
                                      std::string fileName, Accept accept, bool& found) {
    VexaUtil::LogTiming("Loading data file {} from module {}", fileName, module);
    bool offered = false;
    co_await ReadFirst(locations, fileName, accept, found, offered);
    if (!found) {
        // The module is looked for where a level names it.
        Log::Write(Platform::LogLevel::Error,
                   fmt::format("Failed to load file {} from data module {}", fileName, module),
                   Platform::LogKind::UnreadFile, Platform::LogSubject::Used(module));
        // Offered but not found means that the file was there and was refused at each place that
        // had it; m_refusal then holds the last reason. A file that no place has gets the log line
        // alone.
        if (offered) {
            m_unreadableFiles.push_back(
                fmt::format("{} of module {} cannot be read: {}", fileName, module, m_refusal));
        }
    }
}

// Sets `found` when a file was accepted and `offered` when one was there at all. Both are
// references, so they must live until the task is done, as they do in callers that await it in
// their own frame. If the server's copy is refused and the disk's is accepted, both end up true
// and the disk's is used.
Task SharedDataLoader::ReadFirst(std::vector<ModuleLocation> locations, std::string fileName,
                                 Accept accept, bool& found, bool& offered) {
    found = false;
    offered = false;
    std::string path;
    std::string making;
    const ModuleFileReader::Callback offer = [&](std::string_view bytes) {
        // Counted ahead of accept, so that even a file that is refused or throws shows that its
        // module exists.
        ++m_filesOffered;
        offered = true;
        // Parsed and merged, a file can take many times its size, so the budget is looked at
        // once it is in, and the refusal names it.
        const Platform::Memory::Making label(making);
        try {
            found = accept(bytes);
        } catch (const Platform::TooLargeError& error) {
            // The parser knows the text, not where it came from.
            throw Platform::TooLargeError(fmt::format("{}: {}", path, error.what()));
        }
        Platform::Memory::Check();
    };
    for (size_t i = 0; i < locations.size() && !found; ++i) {
        // `offer` reads both strings by reference, so they must be set before the read that may
        // call it.
        path = locations[i].GetFileLocation(fileName);
        making = "while reading " + path;
        co_await m_reader.Read(locations[i], fileName, offer);
    }
}

// Looks in the level's own locations only, not in those of its dependencies. `failedCallback` may
// be empty; it runs when no location gave a file that was accepted, whether the file was absent or
// refused.
Task SharedDataLoader::ReadLevelFile(std::string fileName, Accept accept,
                                     std::function<void()> failedCallback) {
    VexaUtil::LogTiming("Loading data file {}", fileName);
    bool found = false;
    bool offered = false;
    co_await ReadFirst(m_levelLocations, fileName, accept, found, offered);
    if (offered) {
        // Noted even when the content was refused, so the set tells which files exist, not which
        // could be read.
        m_levelFilesOffered.insert(fileName);
    }
    if (!found) {
        Log::Write(Platform::LogLevel::Error, Platform::LogKind::UnreadFile,
                   "Failed to load file {} from level {}", fileName, m_level);
        if (offered) {
            m_unreadableFiles.push_back(
                fmt::format("{} of level {} cannot be read: {}", fileName, m_level, m_refusal));
        }
        if (failedCallback) {
            failedCallback();
        }
    }
}

// Accepts any content without parsing it: the outcome is just the name in m_levelFilesOffered. A
// file that is not there adds no error or unreadable-file entry here.
Task SharedDataLoader::LookForLevelFile(std::string fileName) {
    bool found = false;
    bool offered = false;
    co_await ReadFirst(
        m_levelLocations, fileName, [](std::string_view) { return true; }, found, offered);
    if (offered) {
        m_levelFilesOffered.insert(fileName);
    }
}

Task SharedDataLoader::LoadRawData(std::string fileName, Callback<std::string_view> callback,
                                   std::function<void()> failedCallback) {
    // The callback is captured by value, since this function returns before the task has finished.
    // Answering true each time makes the first file offered the last one tried.
    const Accept pass = [callback](std::string_view bytes) {
        callback(bytes);
        return true;
    };
    return ReadLevelFile(std::move(fileName), pass, std::move(failedCallback));
}

Task SharedDataLoader::LoadTextData(std::string fileName, Callback<std::string_view> callback) {
    return LoadRawData(
        fileName, [callback](std::string_view bytes) { callback(WithoutByteOrderMark(bytes)); });
}

Task SharedDataLoader::LoadJsonData(std::string fileName, Callback<Platform::Json> callback) {
    return LoadTextData(fileName, [this, fileName, callback](std::string_view text) {
        Platform::Json tree;
        try {
            tree = Platform::ParseJson(text);
        } catch (const Platform::FormatError& error) {
            Log::Write(Platform::LogLevel::Error, Platform::LogKind::UnreadFile,
                       "Failed to parse json file {}: {}", fileName, error.what());
            // By now the file counts as accepted, so no further location is tried. The callback is
            // not run, and the name is left out of m_jsonRead though it is in m_levelFilesOffered.
            return;
        }
        // A key written twice is reported but does not keep the tree from being used.
        for (const Platform::KeyWrittenTwice& key : Platform::KeysWrittenTwice(text)) {
            Log::Slip("Input file {}: {}", fileName, key.Text());
        }
        m_jsonRead.insert(fileName);
        callback(std::move(tree));
    });
}

Task SharedDataLoader::LoadDataFile(std::string fileName, WavesCallback callback) {
    return ReadLevelFile(fileName, [this, fileName, callback](std::string_view bytes) {
        auto file = ParseDataFile(fileName, fmt::format("{}/{}", m_level, fileName), bytes,
                                  m_refusal, m_parentPlaces);
        // A refused file does not reach the callback. For one that parsed, the callback's false
        // means that there are still no waves, and the warning looks at the raw bytes for the
        // reason.
        if (file && !callback(std::move(*file))) {
            WarnOfNoWaves(fileName, bytes);
        }
        // Moving the records out leaves the optional itself engaged, so this still tells whether
        // the file parsed.
        return file.has_value();
    });
}

void SharedDataLoader::WarnOfMissingParent(const DataParentResolver::MissingParent& missing) const {
    // Read as having no parent, the record most often lacks what makes it work at all, such as a
    // creep that never walks and a level that never ends.
    const auto place = m_parentPlaces.find(ParentKey(missing.Kind, missing.Record));
    const std::string kind = Platform::Text::ToLower(missing.Kind);
    Log::Slip(Platform::LogSubject::Defined(missing.Record, fmt::format("{}.json", missing.Kind)),
              "{}the {} <{}> names the {} <{}>, which is no {} of the level's modules, so it "
              "has no parent{}.",
              place == m_parentPlaces.end() ? "" : fmt::format("Input file {}: ", place->second),
              kind, missing.Record, missing.Kind == "Unit" ? "baseUnit" : "parent", missing.Parent,
              kind, missing.Nearest ? fmt::format(" (did you mean <{}>?)", *missing.Nearest) : "");
}

void SharedDataLoader::WarnOfNoWaves(std::string_view fileName, std::string_view bytes) const {
    // A missing file is an error, so a file whose waves are all under a misspelt key should not
    // pass in silence as a battle that is won at once. One that holds nothing at all says so.
    std::vector<std::string> keys;
    // The text is parsed afresh as a plain tree, because the typed records no longer show keys
    // that name no field. The first three keys are enough for the message.
    Log::Guard([&] {
        const Platform::Json file = Platform::ParseJson(WithoutByteOrderMark(bytes));
        if (!file.is_object()) {
            return;
        }
        for (auto key = file.begin(); key != file.end() && keys.size() < 3; ++key) {
            keys.push_back(fmt::format("{:?}", key.key()));
        }
    });
    if (!keys.empty()) {
        Log::Slip(
            "Input file {} of level {} holds no waves: its keys {} name no \"spawnWaves\", so the "
            "battle has none and is won at once.",
            fileName, m_level, fmt::format("{}", fmt::join(keys, ", ")));
    }
}

// The script becomes the body of a function that is called at once, so its locals stay its own and
// its return value becomes the module's entry; a script that returns nothing leaves no entry. For
// index 0 and "Gameplay" the last line is GameModules["Gameplay"] = DummyWrapper_0(). The line
// break before "end" keeps a script that closes with a line comment from swallowing it.
std::string SharedDataLoader::WrapScript(std::string_view name, std::string_view script,
                                         int index) {
    return fmt::format(
        "function DummyWrapper_{0}()\n{1}\nend\nGameModules[\"{2}\"] = DummyWrapper_{0}()\n", index,
        script, EscapeForLua(name));
}

}  // namespace QELM::Engine
