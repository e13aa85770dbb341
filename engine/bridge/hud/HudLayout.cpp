/*
 * Ties the HUD's layout fields to the names by which a field table knows them. The structs hold
 * plain data, and the controllers read them through UiManager's Layout. GeneralMiscAnimation is
 * only forward-declared in the header, so its definition is included here for the three command
 * templates.
 */
#include "engine/bridge/hud/HudLayout.h"

#include "animation/effects/GeneralMiscAnimation.h"

namespace QELM::Engine {

// HudLayout's UiMenuButtonImages is a list of these entries, which is why the entry has a table of
// its own.
void MenuButtonImageEntry::Describe(Platform::FieldTable<MenuButtonImageEntry>& table) {
    table.Field("Type", &MenuButtonImageEntry::Type).Field("Sprite", &MenuButtonImageEntry::Sprite);
}

// A new member needs a line here as well as its declaration; without one the table does not know
// it, and it keeps its default: an empty handle, pointer or list, or the height given in the
// header. Each string is a name in its own right, so renaming a member does not rename its entry.
// Keep the spelling as it stands, as in RewardMessageTemeplate, unless the data that uses the name
// changes with it.
void HudLayout::Describe(Platform::FieldTable<HudLayout>& table) {
    table.Field("PlayerStatusUi", &HudLayout::PlayerStatusUi)
        .Field("SelectedUnitStatusUi", &HudLayout::SelectedUnitStatusUi)
        .Field("DebugToggle", &HudLayout::DebugToggle)
        .Field("UserFeedbackMessage", &HudLayout::UserFeedbackMessage)
        .Field("CreepHealthBar", &HudLayout::CreepHealthBar)
        .Field("TroopHealthBar", &HudLayout::TroopHealthBar)
        .Field("ShipHealthBar", &HudLayout::ShipHealthBar)
        .Field("HeroHealthBar", &HudLayout::HeroHealthBar)
        .Field("Hero", &HudLayout::Hero)
        .Field("WaveButtonTemplate", &HudLayout::WaveButtonTemplate)
        .Field("WaveHelperTemplate", &HudLayout::WaveHelperTemplate)
        .Field("RewardMessageTemeplate", &HudLayout::RewardMessageTemeplate)
        .Field("CommandMoveTemplate", &HudLayout::CommandMoveTemplate)
        .Field("CommandFailTemplate", &HudLayout::CommandFailTemplate)
        .Field("CommandRallyTemplate", &HudLayout::CommandRallyTemplate)
        .Field("ClickHelper", &HudLayout::ClickHelper)
        .Field("PositionHelper", &HudLayout::PositionHelper)
        .Field("BossInfo", &HudLayout::BossInfo)
        .Field("TowerPopup", &HudLayout::TowerPopup)
        .Field("ShipSpellButtons", &HudLayout::ShipSpellButtons)
        .Field("ShipMana", &HudLayout::ShipMana)
        .Field("PauseMenu", &HudLayout::PauseMenu)
        .Field("MessageBoard", &HudLayout::MessageBoard)
        .Field("ScreenMask", &HudLayout::ScreenMask)
        .Field("GoldText", &HudLayout::GoldText)
        .Field("WaveText", &HudLayout::WaveText)
        .Field("MessageText", &HudLayout::MessageText)
        .Field("WaveRewardGold", &HudLayout::WaveRewardGold)
        .Field("WaveRewardMana", &HudLayout::WaveRewardMana)
        .Field("PauseButton", &HudLayout::PauseButton)
        .Field("SpeedButton", &HudLayout::SpeedButton)
        .Field("DropDownMenu", &HudLayout::DropDownMenu)
        .Field("InputField", &HudLayout::InputField)
        .Field("InGameSpriteAtlas", &HudLayout::InGameSpriteAtlas)
        .Field("BaseSpriteAtlas", &HudLayout::BaseSpriteAtlas)
        .Field("TutorialSpriteAtlas", &HudLayout::TutorialSpriteAtlas)
        .Field("UiMenuButtonImages", &HudLayout::UiMenuButtonImages)
        .Field("ShipHealthBarHeight", &HudLayout::ShipHealthBarHeight)
        .Field("HeroHealthBarHeight", &HudLayout::HeroHealthBarHeight)
        .Field("SpeechBubbleHeight", &HudLayout::SpeechBubbleHeight);
}

}  // namespace QELM::Engine
