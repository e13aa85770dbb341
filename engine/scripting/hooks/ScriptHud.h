#pragma once

#include <string>
#include <vector>

#include "platform/ecs/Entity.h"
#include "platform/geometry/Vector.h"

namespace QELM::Engine {

/// What a trigger script asks of the HUD. All of it acts at once. A "helper" is a tutorial's
/// pointing hand.
class ScriptHud {
public:
    /// The level source's `Level` and `LevelName`; empty when the battle has none.
    virtual std::string CurrentLevel() const = 0;
    virtual std::string CurrentLevelName() const = 0;

    virtual void ShowMessage(const std::string& title, const std::string& content,
                             const std::string& button, const std::vector<std::string>& images) = 0;
    virtual void ShowScreenMask() = 0;
    virtual void HideScreenMask() = 0;

    // The script's own controls. Changing them may call the script's `OnMessage` before returning.
    virtual void UpdateDropDownOptions(const std::vector<std::string>& values) = 0;
    virtual void UpdateInputField(const std::string& text) = 0;

    virtual void ShowCallWaveIndicators() = 0;
    virtual void HideCallWaveIndicators() = 0;
    virtual void HideFastForwardButton() = 0;
    virtual void DisableQuitButton() = 0;

    virtual void ShowShipSpellMenu(bool animated) = 0;
    virtual void HideShipSpellMenu(bool animated) = 0;
    virtual void UnblockShipSpell(int abilityId) = 0;
    virtual void BlockAllShipSpells() = 0;
    virtual void UnblockAllShipSpells() = 0;

    virtual void ShowWaveIndicatorHelper() = 0;
    virtual void HideWaveIndicatorHelper() = 0;
    virtual void ShowPositionHelper(const Platform::Vector3& position) = 0;
    virtual void HidePositionHelper() = 0;
    virtual void ShowTowerMenuHelper(Platform::Ecs::Entity tower, int abilityId) = 0;
    virtual void HideTowerMenuHelper() = 0;
    virtual void ShowShipSpellHelper(Platform::Ecs::Entity ship, int abilityId) = 0;
    virtual void HideShipSpellHelper() = 0;
    virtual void ShowHeroClickHelper(int slot, bool value) = 0;
    virtual void ShowHeroSkillClickHelper(int slot, bool value) = 0;
    virtual void ShowMessageClickHelper(bool value) = 0;

    // These two are passed on with the battle's result.
    virtual void ShowVictoryContinueHelper() = 0;
    virtual void ShowDefeatReplayHelper() = 0;

protected:
    ~ScriptHud() = default;
};

}  // namespace QELM::Engine
