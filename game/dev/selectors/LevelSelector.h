#pragma once

#include <array>
#include <vector>

#include "game/dev/selectors/LocalLevels.h"
#include "game/dev/selectors/Selector.h"

namespace QELM::TarnWick {

/// Lists the levels on disk, or those of the development server and the asset catalogue, and plays
/// the one that is clicked. A PlayerSettingsController on the same object supplies its game data.
/// The item template needs a label in a child "TitleText".
class LevelSelector final : public Selector {
public:
    /// An entry of the server's "levels.json", whose keys are these names.
    struct LevelEntry {
        static void Describe(FieldTable<LevelEntry>& table);
        static LevelEntry FromJson(const Platform::Json& entry);

        /// Local entries come first.
        bool operator<(const LevelEntry& other) const;

        /// Why it is not offered: its level leads out of the levels folder, or its level server
        /// fails the gate for what the game runs. Empty when it is fine.
        std::string WhyRefused() const;

        bool isLocal = false;
        std::string version;
        /// The level's module name.
        std::string variation;
        /// The level server of a remote level.
        std::string url;
        bool loadFromDisk = false;
    };

    static constexpr const char* SceneName = "LevelSelector";
    static constexpr std::string_view LevelsFolder = "Assets/Bundles/Levels";

    /// A folder with all of these is a level.
    static constexpr std::array<const char*, 5> LevelFiles = {
        "Terrain.json", "Unit.json", "GameEntityList.json", "Waypoints.json", "SpawnWaves.json"};

    static void Describe(FieldTable<LevelSelector>& table);

    static std::string LevelListUrl() { return ServerAddress() + "/levels.json"; }

    // The disk scan. A level's files lie partly in the data folder and partly among what the build
    // bakes, so folders are named by their addresses, which span both.
    static bool IsLevelFolder(const std::string& dir);
    static std::string GetRelativePath(const std::string& dir);
    static void AddLevels(const std::string& dir, std::vector<std::string>& levels);

    /// Throws when the menus' Lua state, which switches the scene, is not there.
    void LoadCatalogAndScene(const LevelEntry& entry);

    std::shared_ptr<TarnWick::LocalLevels> LocalLevels;
    /// Shown until the list is whole.
    Handle<SceneObject> LoadingImage;
    bool SkipRemoteLevels = false;
    /// Lists the levels on disk, and no others.
    bool LoadLevelsFromDisk = false;

protected:
    void OnStart() override { StartTask(LoadLevelList()); }

private:
    Task LoadLevelList();
    Task AddRemoteLevels();
    void AddDiskLevels();
    void AddLocalLevels(const std::vector<std::string>& names, bool fromDisk);
    void AddEntry(const LevelEntry& entry);
};

}  // namespace QELM::TarnWick
