#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Dropdown.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/Label.h"

namespace QM_AnimationSystem {
class GeneralMiscAnimation;
}

namespace QELM::Engine {

namespace Ui = Platform::Ui;
using Platform::Handle;
using Platform::SceneObject;
using Platform::Transform;

/// The picture for abilities whose icon is named after one of the old button image types.
struct MenuButtonImageEntry {
    static void Describe(Platform::FieldTable<MenuButtonImageEntry>& table);

    /// The name of an `Ability.UiButtonImageType`, such as "DArrow".
    std::string Type;
    std::shared_ptr<Ui::Sprite> Sprite;
};

/// What the HUD's layout file points out to it. Each controller finds the rest by child paths,
/// which its header lists.
struct HudLayout {
    static void Describe(Platform::FieldTable<HudLayout>& table);

    // These four may be missing. The first three are for developers; the first two hold a label.
    Handle<SceneObject> PlayerStatusUi;
    Handle<SceneObject> SelectedUnitStatusUi;
    Handle<SceneObject> DebugToggle;
    Handle<SceneObject> UserFeedbackMessage;

    // Prototypes, which are copied as often as needed.
    Handle<SceneObject> CreepHealthBar;
    Handle<SceneObject> TroopHealthBar;
    Handle<SceneObject> ShipHealthBar;
    Handle<SceneObject> HeroHealthBar;
    Handle<SceneObject> Hero;
    Handle<SceneObject> WaveButtonTemplate;
    Handle<SceneObject> WaveHelperTemplate;
    Handle<SceneObject> RewardMessageTemeplate;
    Handle<QM_AnimationSystem::GeneralMiscAnimation> CommandMoveTemplate;
    Handle<QM_AnimationSystem::GeneralMiscAnimation> CommandFailTemplate;
    Handle<QM_AnimationSystem::GeneralMiscAnimation> CommandRallyTemplate;

    /// The tutorial's hands, each with a child "hint_finger". The first is a prototype as well.
    Handle<SceneObject> ClickHelper;
    Handle<SceneObject> PositionHelper;

    Handle<SceneObject> BossInfo;
    Handle<SceneObject> TowerPopup;
    std::vector<Handle<SceneObject>> ShipSpellButtons;
    Handle<SceneObject> ShipMana;
    Handle<SceneObject> PauseMenu;
    Handle<SceneObject> MessageBoard;
    Handle<SceneObject> ScreenMask;

    Handle<Ui::Label> GoldText;
    Handle<Ui::Label> WaveText;
    Handle<Ui::Label> MessageText;
    Handle<Ui::Label> WaveRewardGold;
    Handle<Ui::Label> WaveRewardMana;
    Handle<Ui::Button> PauseButton;
    Handle<Ui::Button> SpeedButton;

    // The level's script fills these, and hears of their changes.
    Handle<Ui::Dropdown> DropDownMenu;
    Handle<Ui::InputField> InputField;

    std::shared_ptr<Ui::SpriteAtlas> InGameSpriteAtlas;
    std::shared_ptr<Ui::SpriteAtlas> BaseSpriteAtlas;
    std::shared_ptr<Ui::SpriteAtlas> TutorialSpriteAtlas;
    std::vector<MenuButtonImageEntry> UiMenuButtonImages;

    // World units between the top of a unit and what floats over it.
    float ShipHealthBarHeight = 1.66f;
    float HeroHealthBarHeight = 1.2f;
    float SpeechBubbleHeight = 0.2f;
};

}  // namespace QELM::Engine
