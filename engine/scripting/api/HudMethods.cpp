#include "engine/data/SharedData.h"
#include "engine/scripting/api/ApiFamilies.h"
#include "engine/scripting/api/ScriptingApi.h"
#include "engine/simulation/ui/UiStateSystem.h"
#include "engine/simulation/ui/UnitStatusFrame.h"

namespace QELM::Engine::Script {
namespace {

constexpr int HeroStatusTypeId = 3;
constexpr int SpeechBubbleTypeId = 6;
constexpr int ShipHealthBarStyle = 1;
constexpr int DefaultSpeechBubbleWidth = 400;
constexpr const char* DefaultButtonText = "Got It!";

/// Queues the command, about this unit.
void Enqueue(ScriptingApi& api, Unit unit, UiCommand command) {
    command.BindingEntity = api.EntityOf(unit);
    api.UiState.EnqueueUiCommand(std::move(command));
}

void AddFrames(ScriptingApi& api) {
    const auto addForUnit = [&api](const char* name, UiCommandType type) {
        api.Add(name, [&api, type](int id, Unit unit) { Enqueue(api, unit, {type, id}); });
    };
    const auto addForSlot = [&api](const char* name, UiCommandType type) {
        api.Add(name, [&api, type](int id, Unit unit, int slotKey) {
            Enqueue(api, unit, {.Type = type, .TypeId = id, .UiSlotKey = slotKey});
        });
    };
    const auto addForPlayer = [&api](const char* name, UiCommandType type) {
        api.Add(name, [&api, type](int id, int player) {
            api.UiState.EnqueueUiCommand({.Type = type, .TypeId = id, .PlayerId = player});
        });
    };
    addForUnit("ShowAbilitiesUi", UiCommandType::ShowAbilitiesUi);
    addForSlot("ShowAbilitiesUiInSlot", UiCommandType::ShowAbilitiesUi);
    addForUnit("HideAbilitiesUi", UiCommandType::HideAbilitiesUi);
    addForPlayer("ShowPlayerUi", UiCommandType::ShowPlayerUi);
    addForPlayer("HidePlayerUi", UiCommandType::HidePlayerUi);
    addForUnit("ShowUnitStatusUi", UiCommandType::ShowUnitStatusUi);
    addForSlot("ShowUnitStatusUiInSlot", UiCommandType::ShowUnitStatusUi);
    addForUnit("HideUnitStatusUi", UiCommandType::HideUnitStatusUi);
}

void AddSpeechBubbles(ScriptingApi& api) {
    const auto show = [&api](Unit unit, int width, Text content, Text title) {
        Enqueue(api, unit,
                {.Type = UiCommandType::ShowUnitStatusUi,
                 .TypeId = SpeechBubbleTypeId,
                 .Property = width,
                 .Title = title,
                 .Text = content});
    };
    api.Add("ShowSpeechBubble", show);
    api.Add("ShowSpeechBubbleWithTitle", [show](Unit unit, Text title, Text content) {
        show(unit, DefaultSpeechBubbleWidth, content, title);
    });
    api.Add("HideSpeechBubble", [&api](Unit unit) {
        Enqueue(api, unit, {UiCommandType::HideUnitStatusUi, SpeechBubbleTypeId});
    });
}

void AddStatus(ScriptingApi& api) {
    api.Add("ShowShipHealthBar", [&api](Unit unit) {
        Enqueue(api, unit,
                {.Type = UiCommandType::ShowUnitStatusUi,
                 .TypeId = UnitStatusFrame::HealthBarTypeId,
                 .Property = ShipHealthBarStyle});
    });
    api.Add("OnUnitSpawning", [&api](Unit unit, float duration) {
        if (UnitStatusFrame* frame = api.UiState.GetUnitStatusFrame(
                UnitStatusMode::Unit, unit.Entity, HeroStatusTypeId)) {
            frame->RespawnDuration = duration;
        } else {
            Log::Error("Can not find hero status frame");
        }
    });
    api.Add("ShowFeedbackMessage",
            [&api](Text message) { api.UiState.SetUserFeedbackMessage(message.value_or("")); });
}

void AddMessagesAndControls(ScriptingApi& api) {
    const auto show = [&api](Text title, Text content, Text button, Text first, Text second,
                             Text third) {
        std::vector<std::string> images;
        for (Text image : {first, second, third}) {
            if (image) {
                images.push_back(*image);
            }
        }
        api.Hud().ShowMessage(title.value_or(""), content.value_or(""), button.value_or(""),
                              images);
    };
    api.Add("ShowMessageWithButtonText", show);
    api.Add("ShowMessage", [show](Text title, Text content, Text first, Text second, Text third) {
        show(title, content, DefaultButtonText, first, second, third);
    });
    api.Add("UpdateDropDownOptions", [&api](const std::vector<std::string>& values) {
        api.Hud().UpdateDropDownOptions(values);
    });
    api.Add("UpdateInputField",
            [&api](Text value) { api.Hud().UpdateInputField(value.value_or("")); });
}

void AddPlainCalls(ScriptingApi& api) {
    constexpr std::pair<const char*, void (ScriptHud::*)()> Calls[] = {
        {"ShowWaveIndicatorHelper", &ScriptHud::ShowWaveIndicatorHelper},
        {"HideWaveIndicatorHelper", &ScriptHud::HideWaveIndicatorHelper},
        {"ShowCallWaveIndicators", &ScriptHud::ShowCallWaveIndicators},
        {"HideCallWaveIndicators", &ScriptHud::HideCallWaveIndicators},
        {"HidePositionHelper", &ScriptHud::HidePositionHelper},
        {"HideTowerMenuHelper", &ScriptHud::HideTowerMenuHelper},
        {"HideShipSpellHelper", &ScriptHud::HideShipSpellHelper},
        {"ShowScreenMask", &ScriptHud::ShowScreenMask},
        {"HideScreenMask", &ScriptHud::HideScreenMask},
        {"ShowVictoryContinueHelper", &ScriptHud::ShowVictoryContinueHelper},
        {"ShowDefeatReplayHelper", &ScriptHud::ShowDefeatReplayHelper},
        {"HideFastForwardButton", &ScriptHud::HideFastForwardButton},
        {"DisableQuitButton", &ScriptHud::DisableQuitButton},
        {"BlockAllShipSpells", &ScriptHud::BlockAllShipSpells},
        {"UnblockAllShipSpells", &ScriptHud::UnblockAllShipSpells},
    };
    for (const auto& [name, call] : Calls) {
        api.Add(name, [&api, call = call] { (api.Hud().*call)(); });
    }
}

void AddSwitches(ScriptingApi& api) {
    api.Add("ShowHeroHelper", [&api](int slot) { api.Hud().ShowHeroClickHelper(slot, true); });
    api.Add("HideHeroHelper", [&api](int slot) { api.Hud().ShowHeroClickHelper(slot, false); });
    api.Add("ShowHeroSkillHelper",
            [&api](int slot) { api.Hud().ShowHeroSkillClickHelper(slot, true); });
    api.Add("HideHeroSkillHelper",
            [&api](int slot) { api.Hud().ShowHeroSkillClickHelper(slot, false); });
    api.Add("ShowMessageClickHelper", [&api] { api.Hud().ShowMessageClickHelper(true); });
    api.Add("HideMessageClickHelper", [&api] { api.Hud().ShowMessageClickHelper(false); });
    api.Add("HideShipSpellMenu", [&api] { api.Hud().HideShipSpellMenu(false); });
    api.Add("ShowShipSpellMenu", [&api] { api.Hud().ShowShipSpellMenu(false); });
    api.Add("ShowShipSpellMenuAnimated", [&api] { api.Hud().ShowShipSpellMenu(true); });
}

/// Logs an unknown name.
const AbilityInfo* FindAbility(const ScriptingApi& api, Name name) {
    const AbilityInfo* ability = api.Data().AbilityData.GetAbility(name);
    if (!ability) {
        Log::Error("Ability {} cannot be found.", name);
    }
    return ability;
}

void AddTargetedHelpers(ScriptingApi& api) {
    api.Add("ShowPositionHelper", [&api](float x, float y) {
        api.Hud().ShowPositionHelper({x, 0, y});
    });
    api.Add("ShowTowerMenuHelper", [&api](Unit tower, Name name) {
        if (const AbilityInfo* ability = FindAbility(api, name)) {
            api.Hud().ShowTowerMenuHelper(api.EntityOf(tower), ability->Id);
        }
    });
    api.Add("ShowShipSpellHelper", [&api](Unit ship, Name name) {
        if (const AbilityInfo* ability = FindAbility(api, name)) {
            api.Hud().ShowShipSpellHelper(api.EntityOf(ship), ability->Id);
        }
    });
    api.Add("UnblockShipSpell", [&api](Name name) {
        if (const AbilityInfo* ability = FindAbility(api, name)) {
            api.Hud().UnblockShipSpell(ability->Id);
        }
    });
}

}  // namespace

void AddHudMethods(ScriptingApi& api) {
    AddFrames(api);
    AddSpeechBubbles(api);
    AddStatus(api);
    AddMessagesAndControls(api);
    AddPlainCalls(api);
    AddSwitches(api);
    AddTargetedHelpers(api);
}

}  // namespace QELM::Engine::Script
