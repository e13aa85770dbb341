/*
 * Works out game data for a chosen creep level, progression and loadout. Load takes the stored
 * choices, has Init read the data files and presets, and then fills the widgets. From there a
 * click or an edit reaches one of the three setters, which stores the choice and calls
 * UpdateGameData. That passes the unchanged base data, the choices and the card definitions to a
 * Lua function as binary records, and keeps what it returns.
 */
#include "game/dev/settings/PlayerSettingsController.h"

#include "engine/bridge/hud/HudParts.h"
#include "engine/bridge/loading/SharedDataLoader.h"
#include "engine/data/preparation/DataDefaults.h"
#include "engine/data/preparation/DataNormalizer.h"
#include "engine/data/preparation/DataParentResolver.h"
#include "game/dev/settings/RoundTrip.h"
#include "game/shell/kernel/GameKernel.h"
#include "game/shell/services/DataManager.h"
#include "game/shell/services/VelmorManager.h"
#include "platform/services/Preferences.h"
#include "schema/records/BinaryForm.h"

namespace QELM::TarnWick::Card {
namespace {

namespace Meta = qelm::tarnwick::proto;
namespace Preferences = Platform::Preferences;
using qelm::engine::proto::DataFile;

constexpr const char* GameDataFolder = "Assets/Bundles/Levels/GameData/";
constexpr const char* CardDefinitionsPath = "Assets/Bundles/Data/Card/CardDefinitions.json";
constexpr const char* ScalingSettingsPath = "Assets/Bundles/Data/Card/ScalingSettings.json";

// Takes the file by value, as it is normalised before it joins the others. Deprecated fields are
// logged as an error but do not keep the file out: it is merged whatever the result.
void MergeDataFile(DataFile& combined, DataFile file, const std::string& path) {
    using Normalizer = Engine::DataNormalizer;
    const auto result =
        Normalizer::Normalize(file, Normalizer::NormalizeLevel::UpdateAndResolveConflict,
                              Normalizer::LogLevel::WarningLog, Normalizer::LogLevel::ErrorLog);
    if (result != Normalizer::NormalizeResult::NoDeprecatedFields) {
        Log::Error(
            "File {} is using deprecated data fields. Please fix it by loading and saving it using "
            "the data editor.",
            path);
    }
    Records::Merge(combined, file);
}

}  // namespace

void PlayerSettingsController::Describe(FieldTable<PlayerSettingsController>& table) {
    using Self = PlayerSettingsController;
    table.Field("CreepLevel", &Self::CreepLevel)
        .Field("ProgressionText", &Self::ProgressionText)
        .Field("ProgressionButton", &Self::ProgressionButton)
        .Field("ProgressionListPanel", &Self::ProgressionListPanel)
        .Field("ProgressionListItem", &Self::ProgressionListItem)
        .Field("LoadoutText", &Self::LoadoutText)
        .Field("LoadoutButton", &Self::LoadoutButton)
        .Field("LoadoutListPanel", &Self::LoadoutListPanel)
        .Field("LoadoutListItem", &Self::LoadoutListItem)
        .Field("ConfigurationPaths", &Self::ConfigurationPaths)
        .Field("LoadingPanel", &Self::LoadingPanel)
        .Property("UpgradedGameData", &Self::UpgradedGameData)
        .Method("SetCreepLevel", &Self::SetCreepLevel)
        .Method("SetProgression", &Self::SetProgression)
        .Method("SetLoadout", &Self::SetLoadout);
}

// The choice is kept and stored before the data is worked out. If the scripts throw, the new level
// therefore stands, in the preferences too, while UpgradedGameData still holds the earlier result.
// The other two setters keep the same order.
void PlayerSettingsController::SetCreepLevel(int value) {
    m_currentCreepLevel = value;
    Preferences::SetInt(CreepLevelName, value);
    UpdateGameData();
}

void PlayerSettingsController::SetProgression(const std::string& name) {
    m_playerProgressions.ChosenName = name;
    Preferences::SetString(PlayerProgressionName, name);
    UpdateGameData();
}

void PlayerSettingsController::SetLoadout(const std::string& name) {
    m_playerLoadouts.ChosenName = name;
    Preferences::SetString(PlayerLoadoutName, name);
    UpdateGameData();
}

Task PlayerSettingsController::Load() {
    ShowLoadingPanel(true);
    // The stored choices must be in place before Init, which checks the two names against the
    // presets and already works out the game data from all three.
    m_currentCreepLevel = Preferences::GetInt(CreepLevelName, 1);
    m_playerProgressions.ChosenName = Preferences::GetString(PlayerProgressionName);
    m_playerLoadouts.ChosenName = Preferences::GetString(PlayerLoadoutName);
    co_await Init();
    PopulateUi();
    ShowLoadingPanel(false);
}

Task PlayerSettingsController::Init() {
    if (!SceneObject::FindComponent<GameKernel>()) {
        co_await GameKernel::Create().Initialize([](float) {});
    }
    co_await LoadStaticGameData();
    // The card definitions stay as bytes, since they go to the script just as they are. The
    // scaling settings are parsed, since they become a part of the bundle.
    co_await DataManager::LoadJson<Meta::CardDefinitions>(
        CardDefinitionsPath,
        [this](std::string bytes) { m_cardDefinitionBytes = std::move(bytes); });
    co_await DataManager::LoadJson<Meta::ScalingSettings>(
        ScalingSettingsPath, [this](const std::string& bytes) {
            m_scalingSettings = Records::ParseBinary<Meta::ScalingSettings>(bytes);
        });
    // A stored name that no preset bears gives way to the first preset in memory only; the
    // preference keeps the old name until a setter writes a new one.
    m_playerProgressions.Load(ConfigurationPaths, "Progressions");
    m_playerLoadouts.Load(ConfigurationPaths, "Loadouts");
    UpdateGameData();
}

Task PlayerSettingsController::LoadStaticGameData() {
    DataFile combined;
    // Each file is awaited before the next is asked for, so they merge in the order of
    // DataModuleFiles, and `path` and `combined`, which the callback refers to, are still there
    // when it runs.
    for (const char* name : Engine::SharedDataLoader::DataModuleFiles) {
        const std::string path = GameDataFolder + std::string(name);
        co_await DataManager::LoadJson<DataFile>(path, [&](const std::string& bytes) {
            MergeDataFile(combined, Records::ParseBinary<DataFile>(bytes), path);
        });
    }
    // Parents are resolved over all files together, so a record and its parent may come from
    // different ones. Defaults follow, as one filled in earlier could pass for a value that the
    // record had set itself.
    Engine::DataParentResolver::ResolveDataParenting(combined);
    Engine::DataDefaults::ApplyDefaults(combined);
    // A failed check throws, so the base data is not kept and the loading goes no further.
    CheckRoundTrip(VelmorManager::RequiredLuaEnv(), combined, "data_pb", "DataFile",
                   "all game data");
    m_originalGameDataBytes = Records::ToBinary(combined);
}

void PlayerSettingsController::UpdateGameData() {
    const Lua::Ref upgrade =
        VelmorManager::RequiredLuaEnv().Run(R"(return require "Card/UpgradeGameData")");
    Meta::PlayerSettingsBundle bundle;
    bundle.set_creep_level(m_currentCreepLevel);
    *bundle.mutable_player_progression() = CurrentProgression();
    *bundle.mutable_player_loadout() = CurrentLoadout();
    if (m_scalingSettings) {
        *bundle.mutable_scaling_settings() = *m_scalingSettings;
    }
    // The script starts from the original data each time, not from the last result. After a change
    // from level 5 to level 3, nothing worked out for level 5 is carried over.
    m_upgradedGameData =
        upgrade(m_originalGameDataBytes, Records::ToBinary(bundle), m_cardDefinitionBytes)
            .As<std::optional<std::string>>();
}

void PlayerSettingsController::ShowLoadingPanel(bool shown) const {
    if (LoadingPanel) {
        LoadingPanel->SetActive(shown);
    }
}

// To be run once, after Init: every run would add the handlers and the list entries again, and the
// names come from the loaded presets.
void PlayerSettingsController::PopulateUi() {
    using Self = PlayerSettingsController;
    CreepLevel->OnEndEdit.Add(*this, [this](const std::string& text) { OnCreepLevelEdited(text); });
    ProgressionButton->OnClick.Add(*this, [this] { ProgressionListPanel->SetActive(true); });
    LoadoutButton->OnClick.Add(*this, [this] { LoadoutListPanel->SetActive(true); });
    FillList(m_playerProgressions.Names(), ProgressionListPanel, *ProgressionListItem,
             ProgressionText, &Self::SetProgression);
    FillList(m_playerLoadouts.Names(), LoadoutListPanel, *LoadoutListItem, LoadoutText,
             &Self::SetLoadout);

    CreepLevel->SetText(std::to_string(m_currentCreepLevel));
    ProgressionText->SetText(m_playerProgressions.ChosenName);
    LoadoutText->SetText(m_playerLoadouts.ChosenName);
}

void PlayerSettingsController::FillList(const std::vector<std::string>& names,
                                        Handle<SceneObject> panel, const Ui::Button& item,
                                        Handle<Ui::Label> chosenText, Choose choose) {
    for (const std::string& name : names) {
        Ui::Button& entry = Platform::Instantiate(item, &panel->GetTransform());
        Engine::FirstPartOf<Ui::Label>(entry.Owner()).SetText(name);
        // The handler outlives this loop, so it copies the name, the handles and the member
        // pointer. It closes the list and shows the name before it calls the setter, so both are
        // done even if the scripts throw.
        entry.OnClick.Add(*this, [=, this] {
            panel->SetActive(false);
            chosenText->SetText(name);
            (this->*choose)(name);
        });
        entry.Owner().SetActive(true);
    }
}

// Text that is no number changes nothing: with the level at 7, typing "abc" puts 7 back in the
// field. A number is passed on without a check of its range.
void PlayerSettingsController::OnCreepLevelEdited(const std::string& text) {
    if (const auto level = Platform::Text::ParseInt(text)) {
        SetCreepLevel(*level);
    } else {
        CreepLevel->SetText(std::to_string(m_currentCreepLevel));
    }
}

}  // namespace QELM::TarnWick::Card
