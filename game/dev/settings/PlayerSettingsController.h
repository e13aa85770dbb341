#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/dev/settings/Presets.h"
#include "game/shell/Names.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/Label.h"
#include "qelm/tarnwick/card.pb.h"

namespace QELM::TarnWick::Card {

/// Lets a developer choose a creep level, a progression and a loadout, and has the menu scripts
/// work out the game data that such a player would fight with. The choices are kept in the
/// preferences. It starts the kernel if nothing else has.
class PlayerSettingsController final : public Component {
public:
    using PlayerProgression = qelm::tarnwick::proto::PlayerProgression;
    using PlayerLoadout = qelm::tarnwick::proto::PlayerLoadout;

    // The keys of the preferences.
    static constexpr const char* CreepLevelName = "CreepLevel";
    static constexpr const char* PlayerProgressionName = "PlayerProgression";
    static constexpr const char* PlayerLoadoutName = "PlayerLoadout";

    static void Describe(FieldTable<PlayerSettingsController>& table);

    /// A binary DataFile, to stand in for the module "GameData". None until the tool has loaded.
    const std::optional<std::string>& UpgradedGameData() const { return m_upgradedGameData; }

    const PlayerProgression& CurrentProgression() const { return m_playerProgressions.Chosen(); }
    const PlayerLoadout& CurrentLoadout() const { return m_playerLoadouts.Chosen(); }

    // Each works the data out anew, and throws what the scripts do.
    void SetCreepLevel(int value);
    void SetProgression(const std::string& name);
    void SetLoadout(const std::string& name);

    Handle<Ui::InputField> CreepLevel;

    // For each choice: its name, the button that opens its list, the list, and an entry to copy.
    Handle<Ui::Label> ProgressionText;
    Handle<Ui::Button> ProgressionButton;
    Handle<SceneObject> ProgressionListPanel;
    Handle<Ui::Button> ProgressionListItem;
    Handle<Ui::Label> LoadoutText;
    Handle<Ui::Button> LoadoutButton;
    Handle<SceneObject> LoadoutListPanel;
    Handle<Ui::Button> LoadoutListItem;

    /// Folders below the data folder, which may have "Progressions" and "Loadouts" in them.
    std::vector<std::string> ConfigurationPaths;

    /// Optional. It stays up if the loading fails.
    Handle<SceneObject> LoadingPanel;

protected:
    void OnStart() override { StartTask(Load()); }

private:
    using Choose = void (PlayerSettingsController::*)(const std::string& name);

    Task Load();
    Task Init();
    Task LoadStaticGameData();
    void UpdateGameData();

    void ShowLoadingPanel(bool shown) const;
    void PopulateUi();
    void FillList(const std::vector<std::string>& names, Handle<SceneObject> panel,
                  const Ui::Button& item, Handle<Ui::Label> chosenText, Choose choose);
    void OnCreepLevelEdited(const std::string& text);

    std::string m_originalGameDataBytes;
    std::string m_cardDefinitionBytes;
    /// None when the asset could not be read; the bundle then goes without.
    std::optional<qelm::tarnwick::proto::ScalingSettings> m_scalingSettings;
    int m_currentCreepLevel = 1;
    Presets<PlayerProgression> m_playerProgressions;
    Presets<PlayerLoadout> m_playerLoadouts;
    std::optional<std::string> m_upgradedGameData;
};

}  // namespace QELM::TarnWick::Card
