/*
 * Registers the script calls that drive the HUD, which take two main paths. Calls about unit
 * frames, player frames and speech bubbles build a UiCommand and queue it in api.UiState, where a
 * full queue drops it with a warning. Most others call the ScriptHud at once through api.Hud(),
 * which throws a script error if the battle has none. Texts are cut to a limit and floats are
 * checked before either path is taken, and a call with a refused number goes no further.
 */
#include "engine/data/SharedData.h"
#include "engine/scripting/api/ApiFamilies.h"
#include "engine/scripting/api/ScriptingApi.h"
#include "engine/simulation/ui/UiStateSystem.h"
#include "engine/simulation/ui/UnitStatusFrame.h"

namespace QELM::Engine::Script {
namespace {

constexpr int HeroStatusTypeId = 3;
// Sent by the show and the hide calls alike, so that both mean the same kind of frame.
constexpr int SpeechBubbleTypeId = 6;
constexpr int ShipHealthBarStyle = 1;
constexpr int DefaultSpeechBubbleWidth = 400;
constexpr const char* DefaultButtonText = "Got It!";

/// Queues the command for `method`, which the warning names when too many wait.
void Enqueue(ScriptingApi& api, const char* method, UiCommand command) {
    // A false result means the command was not taken; the script's call still returns as usual.
    // The warning's text never varies, so Refuse says it once for each method in a battle, even if
    // the queue fills up in many frames.
    if (!api.UiState.EnqueueUiCommand(std::move(command))) {
        api.Texts.Refuse(method, fmt::format("more than {} HUD commands were queued in one frame, "
                                             "so those past that are dropped",
                                             UiStateSystem::MaxQueuedCommands));
    }
}

/// The same, about this unit.
void Enqueue(ScriptingApi& api, const char* method, Unit unit, UiCommand command) {
    // Callers leave BindingEntity out of the command they build, since it is set here. EntityOf
    // puts null in place of a live entity that is not a unit.
    command.BindingEntity = api.EntityOf(unit);
    Enqueue(api, method, std::move(command));
}

/// A text for the HUD, as much of it as the HUD keeps.
std::optional<std::string> ForHud(ScriptingApi& api, const char* method, HandedText text) {
    // Nil stays nil here, and the caller decides what it means: speech bubbles pass it on in the
    // command, while messages and the input field put an empty text in its place.
    return api.Texts.CutUnlessNil(method, text, ScriptTexts::HudLength);
}

void AddFrames(ScriptingApi& api) {
    const auto addForUnit = [&api](const char* name, UiCommandType type) {
        // The closure keeps the pointer and not a copy of the name, so the name must outlive the
        // API, as the string literals below do.
        api.Add(name, [&api, name, type](int id, Unit unit) {
            // Type and TypeId are filled by position here, so they have to stay the first two
            // fields of UiCommand.
            Enqueue(api, name, unit, {type, id});
        });
    };
    const auto addForSlot = [&api](const char* name, UiCommandType type) {
        api.Add(name, [&api, name, type](int id, Unit unit, float slot) {
            // The check comes before the cast because a NaN or a far too large float has no
            // defined int value. The cast drops any fraction, so slot 1.7 is sent as 1.
            if (api.IsSlot(name, slot)) {
                Enqueue(api, name, unit,
                        {.Type = type, .TypeId = id, .UiSlotKey = static_cast<int>(slot)});
            }
        });
    };
    const auto addForPlayer = [&api](const char* name, UiCommandType type) {
        api.Add(name, [&api, name, type](int id, int player) {
            // With no unit argument this picks the first Enqueue, and the command's BindingEntity
            // keeps its default.
            Enqueue(api, name, {.Type = type, .TypeId = id, .PlayerId = player});
        });
    };
    addForUnit("ShowAbilitiesUi", UiCommandType::ShowAbilitiesUi);
    // The slot forms send the same command type as the plain ones and differ only in setting
    // UiSlotKey. Hiding has no slot form.
    addForSlot("ShowAbilitiesUiInSlot", UiCommandType::ShowAbilitiesUi);
    addForUnit("HideAbilitiesUi", UiCommandType::HideAbilitiesUi);
    addForPlayer("ShowPlayerUi", UiCommandType::ShowPlayerUi);
    addForPlayer("HidePlayerUi", UiCommandType::HidePlayerUi);
    addForUnit("ShowUnitStatusUi", UiCommandType::ShowUnitStatusUi);
    addForSlot("ShowUnitStatusUiInSlot", UiCommandType::ShowUnitStatusUi);
    addForUnit("HideUnitStatusUi", UiCommandType::HideUnitStatusUi);
}

void AddSpeechBubbles(ScriptingApi& api) {
    const auto show = [&api](const char* method, Unit unit, int width, HandedText content,
                             HandedText title) {
        // A bubble is a unit status frame with a type id of its own, whose Property carries the
        // width. Fields in braces are evaluated in order, so the title is cut before the content,
        // and the method's one warning is about the title if both are too long.
        Enqueue(api, method, unit,
                {.Type = UiCommandType::ShowUnitStatusUi,
                 .TypeId = SpeechBubbleTypeId,
                 .Property = width,
                 .Title = ForHud(api, method, title),
                 .Text = ForHud(api, method, content)});
    };
    api.Add("ShowSpeechBubble",
            [&api, show](Unit unit, float width, HandedText content, HandedText title) {
                // Checked before the cast, which a NaN or an infinity would leave undefined. The
                // fraction is dropped: a width of 250.8 becomes 250.
                if (api.IsNumber("ShowSpeechBubble", width, "width")) {
                    show("ShowSpeechBubble", unit, static_cast<int>(width), content, title);
                }
            });
    // Scripts hand over the title first here but the content first in ShowSpeechBubble. The helper
    // takes the content first, so the two change places on the next line; they have the same type,
    // and the compiler would not notice a mix-up.
    api.Add("ShowSpeechBubbleWithTitle", [show](Unit unit, HandedText title, HandedText content) {
        show("ShowSpeechBubbleWithTitle", unit, DefaultSpeechBubbleWidth, content, title);
    });
    api.Add("HideSpeechBubble", [&api](Unit unit) {
        Enqueue(api, "HideSpeechBubble", unit,
                {UiCommandType::HideUnitStatusUi, SpeechBubbleTypeId});
    });
}

void AddStatus(ScriptingApi& api) {
    api.Add("ShowShipHealthBar", [&api](Unit unit) {
        // Property holds a style here, where a speech bubble puts its width, so its meaning
        // depends on TypeId.
        Enqueue(api, "ShowShipHealthBar", unit,
                {.Type = UiCommandType::ShowUnitStatusUi,
                 .TypeId = UnitStatusFrame::HealthBarTypeId,
                 .Property = ShipHealthBarStyle});
    });
    api.Add("OnUnitSpawning", [&api](Unit unit, float duration) {
        if (!api.IsTime("OnUnitSpawning", {duration})) {
            return;
        }
        // Writes to the frame directly instead of queueing a command, so the unit's hero status
        // frame has to exist already. If it does not, the duration is lost and the error is logged
        // on every such call, not just once.
        if (UnitStatusFrame* frame = api.UiState.GetUnitStatusFrame(
                UnitStatusMode::Unit, unit.Entity, HeroStatusTypeId)) {
            frame->RespawnDuration = duration;
        } else {
            Log::Error("Can not find hero status frame");
        }
    });
    api.Add("ShowFeedbackMessage", [&api](HandedText message) {
        // Nil is passed on as an empty message, not ignored.
        api.UiState.SetUserFeedbackMessage(
            ForHud(api, "ShowFeedbackMessage", message).value_or(""));
    });
}

void AddMessagesAndControls(ScriptingApi& api) {
    const auto show = [&api](const char* method, HandedText title, HandedText content,
                             HandedText button, HandedText first, HandedText second,
                             HandedText third) {
        // Nil images are skipped and later ones move up: nil, "b", "c" gives a list of two. An
        // empty text is not nil and keeps its place. The image names are cut before the texts
        // below, so if one is too long it takes the method's one cut warning.
        std::vector<std::string> images;
        for (HandedText image : {first, second, third}) {
            if (image) {
                images.push_back(api.Texts.Cut(method, *image, ScriptTexts::NameLength));
            }
        }
        // One after another, so that the warning names the first text that was too long.
        const std::string kept[] = {ForHud(api, method, title).value_or(""),
                                    ForHud(api, method, content).value_or(""),
                                    ForHud(api, method, button).value_or("")};
        api.Hud().ShowMessage(kept[0], kept[1], kept[2], images);
    };
    api.Add("ShowMessageWithButtonText",
            [show](HandedText title, HandedText content, HandedText button, HandedText first,
                   HandedText second, HandedText third) {
                show("ShowMessageWithButtonText", title, content, button, first, second, third);
            });
    api.Add("ShowMessage", [show](HandedText title, HandedText content, HandedText first,
                                  HandedText second, HandedText third) {
        // The constant becomes a temporary optional view, which lasts until show returns and is
        // not needed after that.
        show("ShowMessage", title, content, DefaultButtonText, first, second, third);
    });
    api.Add("UpdateDropDownOptions", [&api](HandedTexts values) {
        const char* method = "UpdateDropDownOptions";
        std::vector<std::string> options;
        for (const std::string_view value : values) {
            // Tested before adding, so exactly 100 options pass without a warning, while 250 give
            // the first 100 and one warning. Stopping here also spares the script the charge for
            // cutting the rest.
            if (options.size() == ScriptTexts::MaxOptions) {
                api.Texts.Refuse(method, fmt::format("a drop-down shows at most {} options, so "
                                                     "those past that are left out",
                                                     ScriptTexts::MaxOptions));
                break;
            }
            options.push_back(api.Texts.Cut(method, value, ScriptTexts::HudLength));
        }
        api.Hud().UpdateDropDownOptions(options);
    });
    api.Add("UpdateInputField", [&api](HandedText value) {
        api.Hud().UpdateInputField(ForHud(api, "UpdateInputField", value).value_or(""));
    });
}

void AddPlainCalls(ScriptingApi& api) {
    // Calls that take no arguments and need no checks: each row pairs the script's name with the
    // HUD method it runs, so another such call needs only a row.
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
        // The method pointer is copied into the closure because the table is gone once this
        // function returns. Hud() is asked for at each call and not here, so the methods can be
        // added in a battle without a HUD, and the script gets the error only on using one.
        api.Add(name, [&api, call = call] { (api.Hud().*call)(); });
    }
}

void AddSwitches(ScriptingApi& api) {
    using Switch = void (ScriptHud::*)(int, bool);
    // Showing and hiding share one HUD method, told apart by Shown: HideHeroHelper with slot 2
    // ends up as ShowHeroClickHelper(2, false).
    const struct {
        const char* Name;
        Switch Call;
        bool Shown;
    } heroHelpers[] = {
        {"ShowHeroHelper", &ScriptHud::ShowHeroClickHelper, true},
        {"HideHeroHelper", &ScriptHud::ShowHeroClickHelper, false},
        {"ShowHeroSkillHelper", &ScriptHud::ShowHeroSkillClickHelper, true},
        {"HideHeroSkillHelper", &ScriptHud::ShowHeroSkillClickHelper, false},
    };
    for (const auto& helper : heroHelpers) {
        // The row is captured by value, since the array does not outlive this function.
        api.Add(helper.Name, [&api, helper](float slot) {
            if (api.IsSlot(helper.Name, slot)) {
                (api.Hud().*helper.Call)(static_cast<int>(slot), helper.Shown);
            }
        });
    }
    api.Add("ShowMessageClickHelper", [&api] { api.Hud().ShowMessageClickHelper(true); });
    api.Add("HideMessageClickHelper", [&api] { api.Hud().ShowMessageClickHelper(false); });
    api.Add("HideShipSpellMenu", [&api] { api.Hud().HideShipSpellMenu(false); });
    // This call and its animated form reach the same HUD method and differ only in the flag.
    api.Add("ShowShipSpellMenu", [&api] { api.Hud().ShowShipSpellMenu(false); });
    api.Add("ShowShipSpellMenuAnimated", [&api] { api.Hud().ShowShipSpellMenu(true); });
}

/// Logs an unknown name.
const AbilityInfo* FindAbility(const ScriptingApi& api, Name name) {
    // The result points into the shared data and is not the caller's to free. It is null for an
    // unknown name, and the callers below then leave the HUD alone. The error is not limited to
    // once, so a trigger that repeats a wrong name repeats the line too.
    const AbilityInfo* ability = api.Data().AbilityData.GetAbility(name);
    if (!ability) {
        Log::Error("Ability {} cannot be found.", name);
    }
    return ability;
}

void AddTargetedHelpers(ScriptingApi& api) {
    api.Add("ShowPositionHelper", [&api](float x, float y) {
        if (api.IsPlace("ShowPositionHelper", {x, y})) {
            // The script's second coordinate becomes z, and the height is 0: (3, 5) is shown at
            // {3, 0, 5}.
            api.Hud().ShowPositionHelper({x, 0, y});
        }
    });
    api.Add("ShowTowerMenuHelper", [&api](Unit tower, Name name) {
        if (const AbilityInfo* ability = FindAbility(api, name)) {
            // The HUD is given the ability's id, not the name the script used. The tower goes
            // through EntityOf, so a live entity that is no unit arrives as null.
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

// Run by ScriptingApi::Install. It only adds methods and touches neither the HUD nor the command
// queue, so the order of the families is free.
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
