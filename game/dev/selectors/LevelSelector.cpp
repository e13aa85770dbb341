/*
 * Fills a list of level buttons and, on a click, hands the chosen level to the level player's
 * scene. The list comes either from a scan of the level folders alone or from the server's entries
 * followed by the names in the local asset; a server failure still leaves the local ones. Each
 * route ends in AddEntry, whose button calls LoadCatalogAndScene. That puts the level's source in
 * a global, names the scene to return to, and only then asks Lua to switch scenes.
 */
#include "game/dev/selectors/LevelSelector.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "engine/bridge/hud/HudParts.h"
#include "engine/bridge/loading/LevelSource.h"
#include "game/dev/settings/PlayerSettingsController.h"
#include "game/shell/battle/GameController.h"
#include "game/shell/services/VelmorManager.h"
#include "platform/assets/Assets.h"
#include "platform/net/Http.h"
#include "platform/net/Url.h"

namespace QELM::TarnWick {
namespace {

constexpr const char* LevelPrompt = "Select a level to load:";

std::set<std::string> SubfoldersOf(const std::string& dir) {
    std::set<std::string> folders;
    for (const std::string& file : Platform::Assets::List(dir)) {
        // The search starts behind dir and its slash, so a file lying directly in dir yields
        // nothing. With dir "L", "L/a/b.json" is searched from index 2 and gives "L/a"; the set
        // folds the many files of a folder into one name.
        if (const size_t slash = file.find('/', dir.size() + 1); slash != file.npos) {
            folders.insert(file.substr(0, slash));
        }
    }
    return folders;
}

}  // namespace

void LevelSelector::LevelEntry::Describe(FieldTable<LevelEntry>& table) {
    table.Field("isLocal", &LevelEntry::isLocal)
        .Field("version", &LevelEntry::version)
        .Field("variation", &LevelEntry::variation)
        .Field("url", &LevelEntry::url)
        .Field("loadFromDisk", &LevelEntry::loadFromDisk);
}

LevelSelector::LevelEntry LevelSelector::LevelEntry::FromJson(const Platform::Json& entry) {
    LevelEntry level;
    level.isLocal = MemberOf(entry, "isLocal", false);
    level.version = MemberOf<std::string>(entry, "version", "");
    level.variation = MemberOf<std::string>(entry, "variation", "");
    level.url = MemberOf<std::string>(entry, "url", "");
    level.loadFromDisk = MemberOf(entry, "loadFromDisk", false);
    return level;
}

bool LevelSelector::LevelEntry::operator<(const LevelEntry& other) const {
    // isLocal is swapped between the sides because false sorts before true and local entries are
    // to lead. Versions compare as text, so "1.10" precedes "1.9".
    return std::tie(other.isLocal, version, variation, url) <
           std::tie(isLocal, other.version, other.variation, other.url);
}

std::string LevelSelector::LevelEntry::WhyRefused() const {
    // Checked for local entries too, since the name is passed on as the level whichever way it is
    // loaded.
    if (!Platform::Files::IsSafeRelativePath(variation)) {
        return "it is no path below the levels folder";
    }
    // The url of a local entry is not passed on when it is played, so it is not checked.
    if (!isLocal) {
        // Its trigger script comes from there and runs with the game's rights.
        try {
            Platform::Net::RequireTrustedSource(url);
        } catch (const Platform::Net::NetworkError& error) {
            return error.what();
        }
    }
    return "";
}

void LevelSelector::Describe(FieldTable<LevelSelector>& table) {
    table.Base<Selector>()
        .Field("LocalLevels", &LevelSelector::LocalLevels)
        .Field("LoadingImage", &LevelSelector::LoadingImage)
        .Field("SkipRemoteLevels", &LevelSelector::SkipRemoteLevels)
        .Field("LoadLevelsFromDisk", &LevelSelector::LoadLevelsFromDisk)
        .Method("LoadCatalogAndScene", &LevelSelector::LoadCatalogAndScene);
}

bool LevelSelector::IsLevelFolder(const std::string& dir) {
    return std::ranges::all_of(
        LevelFiles, [&](const char* file) { return Platform::Assets::Exists(dir + "/" + file); });
}

std::string LevelSelector::GetRelativePath(const std::string& dir) {
    // Needs a dir below LevelsFolder; for that folder itself the start lies past the end and
    // substr throws. The folder has 21 characters, so "Assets/Bundles/Levels/Ch1/A" is cut at 22
    // and gives "Ch1/A".
    return Platform::Text::Replace(dir.substr(LevelsFolder.size() + 1), "\\", "/");
}

void LevelSelector::AddLevels(const std::string& dir, std::vector<std::string>& levels) {
    for (const std::string& folder : SubfoldersOf(dir)) {
        if (IsLevelFolder(folder)) {
            levels.push_back(GetRelativePath(folder));
        }
        // Goes on inside level folders as well, so a level nested in another is listed, after its
        // parent. The dir that the scan starts from is not itself tested.
        AddLevels(folder, levels);
    }
}

Task LevelSelector::LoadLevelList() {
    if (LoadLevelsFromDisk) {
        AddDiskLevels();
    } else if (SkipRemoteLevels || ServerAddress().empty()) {
        SetStatus(LevelPrompt);
    } else {
        co_await AddRemoteLevels();
    }
    // Stands apart from the chain above, so the asset's levels are added both when the server is
    // skipped and after its entries, even if fetching those failed.
    if (LocalLevels && !LoadLevelsFromDisk) {
        AddLocalLevels(LocalLevels->Levels, false);
    }
    if (LoadingImage) {
        LoadingImage->SetActive(false);
    }
}

void LevelSelector::AddDiskLevels() {
    SetStatus("Scanning levels...");
    std::vector<std::string> levels;
    AddLevels(std::string(LevelsFolder), levels);
    SetStatus(levels.empty() ? fmt::format("No levels found in directory: {}", LevelsFolder)
                             : fmt::format("Loaded {} levels. {}", levels.size(), LevelPrompt));
    AddLocalLevels(levels, true);
}

Task LevelSelector::AddRemoteLevels() {
    const std::string listUrl = LevelListUrl();
    SetStatus("Loading level list from: " + Platform::Net::WithoutUserInfo(listUrl));
    std::vector<LevelEntry> levels;
    const EntryReader read = [&](const Platform::Json& node) {
        LevelEntry entry = LevelEntry::FromJson(node);
        // A refused entry is dropped on its own, and the rest of the list is still offered.
        if (const std::string reason = entry.WhyRefused(); reason.empty()) {
            levels.push_back(std::move(entry));
        } else {
            Log::Error("Refused the server's level {:?} at {:?}: {}", entry.variation,
                       Platform::Net::WithoutUserInfo(entry.url), reason);
        }
    };
    std::optional<std::string> error;
    try {
        // The list names the servers that levels, and so their scripts, come from.
        Platform::Net::RequireTrustedSource(listUrl);
    } catch (const Platform::Net::NetworkError& refusal) {
        error = refusal.what();
        Log::Error(*error);
    }
    if (!error) {
        co_await FetchList(listUrl, "levels", read, error);
    }
    if (error) {
        SetStatus("Failed to load remote level list and only local levels are available: " +
                  *error);
        co_return;
    }

    SetStatus(levels.empty() ? "No remote level list found and only local levels are available."
                             : LevelPrompt);
    std::stable_sort(levels.begin(), levels.end());
    for (const LevelEntry& entry : levels) {
        AddEntry(entry);
    }
}

void LevelSelector::AddLocalLevels(const std::vector<std::string>& names, bool fromDisk) {
    for (const std::string& name : names) {
        AddEntry({.isLocal = true,
                  .version = BuildInfo->Version(),
                  .variation = name,
                  .loadFromDisk = fromDisk});
    }
}

void LevelSelector::AddEntry(const LevelEntry& entry) {
    // Copied into the handler, as the entries passed in are temporaries or belong to a list that
    // is gone by the click.
    const SceneObject& button = AddButton([this, entry] { LoadCatalogAndScene(entry); });
    Engine::PartOf<Ui::Label>(button, "TitleText")
        .SetText(fmt::format("{}\nv{} {}", entry.variation, entry.version,
                             entry.isLocal ? "[Local]" : "[Remote]"));
}

void LevelSelector::LoadCatalogAndScene(const LevelEntry& entry) {
    Engine::LevelSource source{.Level = entry.variation};
    if (entry.isLocal) {
        source.LoadLevelFromDisk = entry.loadFromDisk;
    } else {
        source.LoadLevelFromHttpServer = true;
        source.HttpServerAddress = entry.url;
    }
    const auto* settings = GetComponent<Card::PlayerSettingsController>();
    // Without the controller or its upgraded data, no module is overridden.
    if (settings && settings->UpgradedGameData()) {
        source.ModifiedDataModules["GameData"] = *settings->UpgradedGameData();
    }
    // The source and the exit scene are both set before the script asks for the switch, so that
    // they are in place when the new scene starts.
    Engine::OverridingLevelSource = std::move(source);

    SetStatus("Loading scene...");
    Scenes::LevelPlayer::GameController::ExitToScene = SceneName;
    VelmorManager::RequiredLuaEnv().Run("SceneManager:GetInstance():SwitchScene('LevelPlayer')");
}

}  // namespace QELM::TarnWick
