/*
 * Turns the server's catalogue list into buttons and starts the entry scene on the chosen
 * catalogue. Waking sets the base address; starting runs one task that reads the settings, looks
 * for the default catalogue's name and fetches the list. A click on a local entry loads the scene
 * at once, while a remote one is first copied into the user folder, which then becomes an asset
 * root. The base address and the default name are static, so they outlast the component and are
 * shared by its instances.
 */
#include "game/dev/selectors/GameLoader.h"

#include <tuple>

#include "engine/bridge/hud/HudParts.h"
#include "game/dev/selectors/RemoteCatalog.h"
#include "platform/assets/Assets.h"
#include "platform/net/Http.h"
#include "platform/net/Url.h"
#include "platform/scene/Scenes.h"
#include "platform/services/folders/UserFolder.h"

namespace QELM::TarnWick {
namespace {

std::string ExpandPlaceholders(const std::string& url) {
    using Platform::Text::Replace;
    // The base is read as it stands at the click, so this must run before LoadRemoteCatalog
    // replaces it.
    return Replace(Replace(url, "{ServerAddress}", GameLoader::ServerAddress()),
                   "{RemoteCatalogBase}", GameLoader::RemoteCatalogBase);
}

}  // namespace

void GameLoader::CatalogEntry::Describe(FieldTable<CatalogEntry>& table) {
    table.Field("version", &CatalogEntry::version)
        .Field("platform", &CatalogEntry::platform)
        .Field("variation", &CatalogEntry::variation)
        .Field("url", &CatalogEntry::url)
        .Field("isDefault", &CatalogEntry::isDefault)
        .Field("isLocal", &CatalogEntry::isLocal)
        .Field("Priority", &CatalogEntry::Priority);
}

GameLoader::CatalogEntry GameLoader::CatalogEntry::FromJson(const Platform::Json& entry) {
    CatalogEntry catalog;
    catalog.version = MemberOf<std::string>(entry, "version", "");
    catalog.platform = MemberOf<std::string>(entry, "platform", "");
    catalog.variation = MemberOf<std::string>(entry, "variation", "");
    catalog.url = MemberOf<std::string>(entry, "url", "");
    catalog.isDefault = MemberOf(entry, "isDefault", false);
    catalog.isLocal = MemberOf(entry, "isLocal", false);
    catalog.Priority = MemberOf(entry, "Priority", 0);
    return catalog;
}

bool GameLoader::CatalogEntry::operator<(const CatalogEntry& other) const {
    // Priority is swapped between the two sides, so the higher one sorts first. The other three
    // ascend as plain text, which puts version "1.10" before "1.9".
    return std::tie(other.Priority, version, platform, variation) <
           std::tie(Priority, other.version, other.platform, other.variation);
}

// For a build 1.2 on platform A, an entry 1.2/A gets 3, 1.2/B gets 2 and 1.1/A gets 1, because the
// version is tested before the platform. A local entry gets 4 whatever its version.
int GameLoader::CatalogEntry::PriorityFor(const TarnWick::BuildInfo& build) const {
    if (isLocal) {
        return 4;
    }
    if (version != build.Version()) {
        return 1;
    }
    return platform == build.Platform() ? 3 : 2;
}

void GameLoader::Describe(FieldTable<GameLoader>& table) {
    table.Base<Selector>()
        .Field("EntryScene", &GameLoader::EntryScene)
        .StaticProperty(
            "RemoteCatalogBase", +[] { return RemoteCatalogBase; })
        .StaticProperty(
            "DefaultCatalogJsonName", +[] { return DefaultCatalogJsonName; })
        .Method("LoadCatalogAndScene", &GameLoader::LoadCatalogAndScene);
}

void GameLoader::OnWake() {
    Selector::OnWake();
    RemoteCatalogBase = fmt::format("{}/files/{}/{}/default", ServerAddress(), BuildInfo->Version(),
                                    BuildInfo->Platform());
}

Task GameLoader::LoadSettings() {
    const std::string path = fmt::format("{}/settings.json", RuntimeFolder);
    SetStatus("Loading settings.json from " + path + "...");
    const auto request = Platform::Assets::LoadAsync<Platform::Json>(path);
    while (!request.IsDone()) {
        // A file arrives whole, so no fraction of it is there before that.
        SetStatus(fmt::format("Loading settings.json from {} ... 0", path));
        co_await Platform::NextFrame();
    }
    m_settingsData = request.Result();
    // Without settings there is no list and no button, whereas a missing default name is only
    // logged and the list is still fetched.
    if (!m_settingsData) {
        SetStatus("Failed to load settings.json from " + path);
        co_return;
    }
    FindDefaultCatalogName();
    if (DefaultCatalogJsonName.empty()) {
        Log::Error("Failed to determine default catalog file name.");
    }
    co_await LoadCatalogList();
}

void GameLoader::FindDefaultCatalogName() const {
    const Platform::Json* locations = Platform::FindMember(*m_settingsData, "catalogLocations");
    if (!locations) {
        return;
    }
    for (const Platform::Json& location : *locations) {
        const std::string id = location.is_string() ? location.get<std::string>() : "";
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole id is kept:
        // "a/catalog_x.json" and "catalog_x.json" both give "catalog_x.json". The first match
        // wins.
        const std::string name = id.substr(id.rfind('/') + 1);
        if (name.starts_with("catalog_") && name.ends_with(".json")) {
            DefaultCatalogJsonName = name;
            return;
        }
    }
}

Task GameLoader::LoadCatalogList() {
    std::vector<CatalogEntry> catalogs;
    const EntryReader read = [&](const Platform::Json& node) {
        CatalogEntry entry = CatalogEntry::FromJson(node);
        // Replaces whatever priority the server sent. The filter below drops entries of another
        // version or platform, so those kept have 3, or 4 when marked local.
        entry.Priority = entry.PriorityFor(*BuildInfo);
        if (entry.version == BuildInfo->Version() && entry.platform == BuildInfo->Platform()) {
            catalogs.push_back(std::move(entry));
        }
    };
    // Filled by a refused address here or by the fetch. With an error, or with no entry that fits,
    // the build's own catalogue is offered instead.
    std::optional<std::string> error;
    if (!ServerAddress().empty()) {
        try {
            // Whoever could change the list could point it at scripts of their own, so it is
            // taken only from where the catalogues themselves may come.
            Platform::Net::RequireTrustedSource(CatalogListUrl());
        } catch (const Platform::Net::NetworkError& refusal) {
            error = refusal.what();
            Log::Error(*error);
        }
    }
    if (!ServerAddress().empty() && !error) {
        SetStatus("Loading catalog list from: " + Platform::Net::WithoutUserInfo(CatalogListUrl()));
        co_await FetchList(CatalogListUrl(), "catalogs", read, error);
    }

    if (error) {
        SetStatus("Failed to load remote catalog list and only local catalog is available: " +
                  *error);
        AddLocalEntry();
    } else if (catalogs.empty()) {
        SetStatus("No remote catalog list found and only local catalog is available.");
        AddLocalEntry();
    } else {
        SetStatus("Select a asset bundle to load:");
        for (const CatalogEntry& entry : catalogs) {
            AddEntry(entry);
        }
    }
}

void GameLoader::AddLocalEntry() {
    AddEntry({.version = BuildInfo->Version(),
              .platform = BuildInfo->Platform(),
              .variation = "Local",
              .url = fmt::format("{}/catalog.json", RuntimeFolder),
              .isLocal = true});
}

void GameLoader::AddEntry(const CatalogEntry& entry) {
    // The entry is captured by value, since the caller's is a temporary or a local that is gone by
    // the time of the click.
    const SceneObject& button = AddButton([this, entry] { LoadCatalogAndScene(entry); });
    Engine::FirstPartOf<Ui::Label>(button).SetText(
        fmt::format("Version: {}, {}, {}", entry.version, entry.platform, entry.variation));
}

void GameLoader::LoadCatalogAndScene(const CatalogEntry& entry) {
    // A second load would clear the folder that the first is still writing to. Local choices are
    // held back too.
    if (m_catalogLoad.IsRunning()) {
        return;
    }
    if (entry.isLocal) {
        LoadEntryScene();
    } else {
        m_catalogLoad = StartTask(LoadRemoteCatalog(ExpandPlaceholders(entry.url)));
    }
}

// Taken by value so that the coroutine owns the address across its waits; the caller's expanded
// string is a temporary.
Task GameLoader::LoadRemoteCatalog(std::string address) {
    RemoteCatalogBase = RemoteCatalog::BaseOf(address);
    const std::string shown = Platform::Net::WithoutUserInfo(address);
    SetStatus("Loading catalog from " + shown);
    Platform::Files::Path folder;
    try {
        folder = Platform::UserFolder() / "RemoteCatalog";
        co_await RemoteCatalog::CopyTo(address, folder);
    } catch (const std::exception& error) {
        Log::Exception(error);
        SetStatus("Unable to load catalog from " + shown);
        co_return;
    }
    Log::Info("Loaded catalog from " + shown);
    Log::Info("Loading scene with catalog from " + shown);
    // Reached only once every listed file is copied, so a failed copy does not become a root.
    // After a failure the task has ended and another entry can be picked.
    Platform::Assets::PushRoot(folder);
    LoadEntryScene();
}

void GameLoader::LoadEntryScene() const {
    SetStatus("Loading scene...");
    Platform::Scenes::Load(EntryScene);
}

}  // namespace QELM::TarnWick
