#pragma once

#include "game/dev/selectors/Selector.h"

namespace QELM::TarnWick {

/// Lists the content catalogues that the development server has for this build, or else the
/// build's own, and starts the game on the one that is clicked.
class GameLoader final : public Selector {
public:
    /// An entry of the server's "catalogs.json", whose keys are these names.
    struct CatalogEntry {
        static void Describe(FieldTable<CatalogEntry>& table);
        static CatalogEntry FromJson(const Platform::Json& entry);

        /// The highest priority comes first.
        bool operator<(const CatalogEntry& other) const;

        /// From 1 to 4, by how well the entry suits that build.
        int PriorityFor(const TarnWick::BuildInfo& build) const;

        std::string version;
        std::string platform;
        std::string variation;
        /// May hold "{ServerAddress}" and "{RemoteCatalogBase}".
        std::string url;
        bool isDefault = false;
        bool isLocal = false;
        int Priority = 0;
    };

    /// Where the build's own catalogue describes itself.
    static constexpr std::string_view RuntimeFolder = "Assets/Catalog";

    /// The folder of the chosen remote catalogue; until then, of the server's default one.
    static inline std::string RemoteCatalogBase;
    static inline std::string DefaultCatalogJsonName;

    static void Describe(FieldTable<GameLoader>& table);

    static std::string CatalogListUrl() { return ServerAddress() + "/catalogs.json"; }

    /// Does nothing while an earlier choice is still being fetched.
    void LoadCatalogAndScene(const CatalogEntry& entry);

    std::string EntryScene;

protected:
    void OnWake() override;
    void OnStart() override { StartTask(LoadSettings()); }

private:
    Task LoadSettings();
    void FindDefaultCatalogName() const;
    Task LoadCatalogList();
    void AddLocalEntry();
    void AddEntry(const CatalogEntry& entry);
    Task LoadRemoteCatalog(std::string address);
    void LoadEntryScene() const;

    std::shared_ptr<const Platform::Json> m_settingsData;
    TaskHandle m_catalogLoad;
};

}  // namespace QELM::TarnWick
