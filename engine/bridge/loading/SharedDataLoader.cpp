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

namespace QELM::Engine {
namespace {

using Platform::Task;
using Platform::Text::WithoutByteOrderMark;

constexpr const char* TriggerScriptFile = "Trigger.lua.txt";

/// `refusal` gets the reason when the file is of no use.
std::optional<Proto::DataFile> ParseDataFile(std::string_view fileName, std::string_view bytes,
                                             std::string& refusal) {
    Proto::DataFile file;
    Records::JsonNotes notes;
    try {
        Records::MergeJson(file, WithoutByteOrderMark(bytes), Records::UnknownKeys::Skip, &notes);
    } catch (const Records::JsonSyntaxError& error) {
        Log::Error("Input file {} is not a valid json file: {}", fileName, error.what());
        refusal = error.what();
        return std::nullopt;
    } catch (const Records::JsonSchemaError& error) {
        Log::Warning("Input file {} is not a valid proto json file: {}", fileName, error.what());
        refusal = error.what();
        return std::nullopt;
    }
    for (const std::string& note : notes.Lines) {
        Log::Warning("Input file {}: {}", fileName, note);
    }
    if (notes.Unlisted > 0) {
        Log::Warning("Input file {}: and {} more keys written twice", fileName, notes.Unlisted);
    }
    const auto result = DataNormalizer::Normalize(
        file, DataNormalizer::NormalizeLevel::UpdateAndResolveConflict,
        DataNormalizer::LogLevel::WarningLog, DataNormalizer::LogLevel::ErrorLog, fileName);
    if (result != DataNormalizer::NormalizeResult::NoDeprecatedFields) {
        Log::Error(
            "Input file {} is using deprecated data fields. Please fix it by loading and saving it "
            "using the data editor.",
            fileName);
    }
    return file;
}

void MergeModuleBytes(Proto::DataFile& data, std::string_view module, std::string_view bytes) {
    try {
        Records::MergeBinary(data, bytes);
    } catch (const Records::ReadError& error) {
        throw Platform::FormatError(fmt::format("The {} of module {} is damaged: {}",
                                                SharedDataLoader::DataModuleBytesFile, module,
                                                error.what()));
    }
}

std::string EscapeForLua(std::string_view text) {
    std::string escaped;
    for (const unsigned char c : text) {
        const bool special = c < ' ' || c == '"' || c == '\\';
        escaped += special ? fmt::format("\\{:03}", c) : std::string(1, static_cast<char>(c));
    }
    return escaped;
}

}  // namespace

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
        throw Platform::IoError(fmt::format("There is no level {:?}.", m_level));
    }
    ModuleList modules;
    co_await LoadDataModuleRecursively(m_level,
                                       [&](ModuleList list) { modules = std::move(list); });
    if (m_filesOffered == 0 && !m_modifiedDataModules.contains(m_level)) {
        throw Platform::IoError(fmt::format("There is no level {:?}.", m_level));
    }

    Proto::DataFile data;
    std::string scripts = "GameModules = {}\n";
    for (int index = 0; const auto& [name, module] : modules) {
        const std::string making = "while merging the records of " + name;
        const Platform::Memory::Making label(making);
        Records::Merge(data, module.Proto);
        scripts += WrapScript(name, module.TriggerScript, index++);
        Platform::Memory::Check();
    }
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
    SharedData->ValidateCatalogs();
}

void SharedDataLoader::FillCatalogs(Proto::DataFile data) {
    const std::string making = "while making the catalogues of the records of " + m_level;
    const Platform::Memory::Making label(making);
    VexaUtil::LogTiming("====> Resolving defaults & parents");
    DataParentResolver::ResolveDataParenting(data);
    DataDefaults::ApplyDefaults(data);
    if (OnDataFileLoaded) {
        data = OnDataFileLoaded(std::move(data));
    }
    SharedData->PlayerData.RegisterDefaultPlayers();

    const auto file = std::make_shared<const Proto::DataFile>(std::move(data));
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
    if (m_filesOffered == offeredBefore && !m_modifiedDataModules.contains(module)) {
        m_absentModules.insert(module);
    }

    if (!loadedModules) {
        loadedModules = std::make_shared<std::set<std::string>>();
    }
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
                m_missingModules.push_back(fmt::format(
                    "{} of module {} depends on {:?}, which is no module: none of its files is "
                    "there.",
                    settingsFile, module, dependency));
            }
        }
    }
    result.emplace_back(std::move(module), std::move(data));
    callback(std::move(result));
}

Task SharedDataLoader::ReadModuleData(std::string module, std::vector<ModuleLocation> locations,
                                      Proto::DataFile& data, std::string& settingsFile) {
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
    for (const char* fileName : DataModuleFiles) {
        const Accept mergeJson = [&](std::string_view bytes) {
            const auto file = ParseDataFile(fileName, bytes, m_refusal);
            if (file) {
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
        Log::Error("Failed to load file {} from data module {}", fileName, module);
        if (offered) {
            m_unreadableFiles.push_back(
                fmt::format("{} of module {} cannot be read: {}", fileName, module, m_refusal));
        }
    }
}

Task SharedDataLoader::ReadFirst(std::vector<ModuleLocation> locations, std::string fileName,
                                 Accept accept, bool& found, bool& offered) {
    found = false;
    offered = false;
    std::string path;
    std::string making;
    const ModuleFileReader::Callback offer = [&](std::string_view bytes) {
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
        path = locations[i].GetFileLocation(fileName);
        making = "while reading " + path;
        co_await m_reader.Read(locations[i], fileName, offer);
    }
}

Task SharedDataLoader::ReadLevelFile(std::string fileName, Accept accept,
                                     std::function<void()> failedCallback) {
    VexaUtil::LogTiming("Loading data file {}", fileName);
    bool found = false;
    bool offered = false;
    co_await ReadFirst(m_levelLocations, fileName, accept, found, offered);
    if (offered) {
        m_levelFilesOffered.insert(fileName);
    }
    if (!found) {
        Log::Error("Failed to load file {} from level {}", fileName, m_level);
        if (offered) {
            m_unreadableFiles.push_back(
                fmt::format("{} of level {} cannot be read: {}", fileName, m_level, m_refusal));
        }
        if (failedCallback) {
            failedCallback();
        }
    }
}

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
            Log::Error("Failed to parse json file {}: {}", fileName, error.what());
            return;
        }
        for (const Platform::KeyWrittenTwice& key : Platform::KeysWrittenTwice(text)) {
            Log::Warning("Input file {}: {}", fileName, key.Text());
        }
        m_jsonRead.insert(fileName);
        callback(std::move(tree));
    });
}

Task SharedDataLoader::LoadDataFile(std::string fileName, WavesCallback callback) {
    return ReadLevelFile(fileName, [this, fileName, callback](std::string_view bytes) {
        auto file = ParseDataFile(fileName, bytes, m_refusal);
        if (file && !callback(std::move(*file))) {
            WarnOfNoWaves(fileName, bytes);
        }
        return file.has_value();
    });
}

void SharedDataLoader::WarnOfNoWaves(std::string_view fileName, std::string_view bytes) const {
    // A missing file is an error, so a file whose waves are all under a misspelt key should not
    // pass in silence as a battle that is won at once. One that holds nothing at all says so.
    std::vector<std::string> keys;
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
        Log::Warning(
            "Input file {} of level {} holds no waves: its keys {} name no \"spawnWaves\", so the "
            "battle has none and is won at once.",
            fileName, m_level, fmt::format("{}", fmt::join(keys, ", ")));
    }
}

std::string SharedDataLoader::WrapScript(std::string_view name, std::string_view script,
                                         int index) {
    return fmt::format(
        "function DummyWrapper_{0}()\n{1}\nend\nGameModules[\"{2}\"] = DummyWrapper_{0}()\n", index,
        script, EscapeForLua(name));
}

}  // namespace QELM::Engine
