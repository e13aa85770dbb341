#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/bridge/loading/ModuleFileReader.h"
#include "engine/bridge/loading/ModuleResolver.h"
#include "engine/data/SharedData.h"
#include "platform/core/Json.h"
#include "platform/scene/Task.h"

namespace QELM::Engine::DataParentResolver {
struct MissingParent;
}

namespace QELM::Engine {

/// Turns a level's name into its SharedData: reads the level's module and those it depends on,
/// merges them, fills the catalogs and validates them. A loader serves one battle, and must
/// outlive its tasks.
///
/// A file that is missing or malformed is a log line, and the load goes on without it. Only a
/// level with no file at all, and binary data that does not parse, end it with an error.
class SharedDataLoader {
public:
    /// Each holds a whole DataFile; the names only fix the order of reading.
    static constexpr std::array<const char*, 11> DataModuleFiles = {
        "Unit.json",     "Actor.json",     "Weapon.json",        "Effect.json",
        "Behavior.json", "Upgrade.json",   "SpawnPatterns.json", "Ability.json",
        "Mover.json",    "Validator.json", "Settings.json"};

    /// Where a module has this, its JSON files are not read.
    static constexpr const char* DataModuleBytesFile = "data.bytes";

    struct ModuleData {
        Proto::DataFile Proto;
        std::string TriggerScript;
    };

    /// By name, each after the modules that it depends on.
    using ModuleList = std::vector<std::pair<std::string, ModuleData>>;

    /// Binary DataFiles by module name, which stand in for those modules' data files.
    using ModifiedModules = std::map<std::string, std::string>;

    template <typename T>
    using Callback = std::function<void(T)>;
    using DataFileHook = std::function<Proto::DataFile(Proto::DataFile)>;

    SharedDataLoader(std::string level, bool loadLevelFromDisk, bool loadLevelFromHttpServer,
                     std::string httpServerAddress, ModifiedModules modifiedDataModules = {});

    Platform::Task Load();

    /// `loadedModules` are the names to pass over; the task adds those that it reads.
    Platform::Task LoadDataModuleRecursively(
        std::string module, Callback<ModuleList> callback,
        std::shared_ptr<std::set<std::string>> loadedModules = nullptr);

    /// These read one of the level's own files, from the first of its locations that has it.
    Platform::Task LoadRawData(std::string fileName, Callback<std::string_view> callback,
                               std::function<void()> failedCallback = {});
    Platform::Task LoadTextData(std::string fileName, Callback<std::string_view> callback);
    Platform::Task LoadJsonData(std::string fileName, Callback<Platform::Json> callback);
    /// Gets the file and says whether the level now has waves.
    using WavesCallback = std::function<bool(const Proto::DataFile&)>;

    /// Reads the level's file of waves, and warns when the level has none after it.
    Platform::Task LoadDataFile(std::string fileName, WavesCallback callback);
    void WarnOfNoWaves(std::string_view fileName, std::string_view bytes) const;

    /// Makes a module's script the body of a function, whose result goes into `GameModules`.
    static std::string WrapScript(std::string_view name, std::string_view script, int index);

    /// The data files that a location had but that could not be read, each as a sentence that
    /// names the file and says why, in the order met. The load goes on without them all the same.
    const std::vector<std::string>& UnreadableFiles() const { return m_unreadableFiles; }

    /// Each dependency that names a module of which no location had a single file, as a sentence
    /// that names the file that lists it and the missing module, in the order met. The load goes on
    /// without them, so the data is most likely short of what they were to give.
    const std::vector<std::string>& MissingModules() const { return m_missingModules; }

    /// Whether a location had this JSON file of the level, and it parsed.
    bool HasReadJson(std::string_view fileName) const { return m_jsonRead.contains(fileName); }

    /// Whether a location had this file of the level, whether or not it was of use. Only files
    /// asked for so far count.
    bool HasLevelFile(std::string_view fileName) const {
        return m_levelFilesOffered.contains(fileName);
    }

    /// Asks the level's locations for a file that the load itself does not read, only to learn
    /// whether one has it (see HasLevelFile). No place having it is no error.
    Platform::Task LookForLevelFile(std::string fileName);

    const std::string& LevelName() const { return m_level; }

    /// Lets go of the files that came from the asset catalogue.
    void Clear() { m_reader.Clear(); }

    const std::shared_ptr<Engine::SharedData> SharedData = std::make_shared<Engine::SharedData>();

    /// Sees the merged data once parents and defaults are in, and before any catalog does.
    DataFileHook OnDataFileLoaded;

private:
    /// Returns whether the bytes were of use; if not, the next location is tried.
    using Accept = std::function<bool(std::string_view bytes)>;

    /// `offered` tells whether any location had the file, `found` whether one was of use.
    Platform::Task ReadFirst(std::vector<ModuleLocation> locations, std::string fileName,
                             Accept accept, bool& found, bool& offered);
    Platform::Task ReadLevelFile(std::string fileName, Accept accept,
                                 std::function<void()> failedCallback = {});
    Platform::Task ReadModuleFile(std::string module, std::vector<ModuleLocation> locations,
                                  std::string fileName, Accept accept, bool& found);
    /// `settingsFile` gets the name of what the module's settings came from.
    Platform::Task ReadModuleData(std::string module, std::vector<ModuleLocation> locations,
                                  Proto::DataFile& data, std::string& settingsFile);
    void FillCatalogs(Proto::DataFile data);
    void WarnOfMissingParent(const DataParentResolver::MissingParent& missing) const;

    std::string m_level;
    ModuleResolver m_resolver;
    std::vector<ModuleLocation> m_levelLocations;
    ModifiedModules m_modifiedDataModules;
    ModuleFileReader m_reader;
    /// How many files any location has had, be they of use or not.
    int m_filesOffered = 0;
    /// Why the last data file was refused. Data files are read one after another.
    std::string m_refusal;
    std::vector<std::string> m_unreadableFiles;
    std::set<std::string, std::less<>> m_jsonRead;
    std::set<std::string, std::less<>> m_levelFilesOffered;
    /// Modules that were looked for and had no file at all.
    std::set<std::string, std::less<>> m_absentModules;
    std::vector<std::string> m_missingModules;
    /// "Module/File.json, line N" where each record that names a parent names it, by the record's
    /// kind and name (see ParentKey); a later module's record replaces an earlier one's.
    std::map<std::string, std::string, std::less<>> m_parentPlaces;
};

}  // namespace QELM::Engine
