/*
 * Registers the script calls for gold, waves, game flow, level data, random numbers, logging and
 * battle statistics. Most closures hold the API by reference and look things up when the script
 * calls them, so the API has to outlive the Lua functions made here. Changes to gold, the time
 * scale and the outcome go to the simulation's systems, while queries read the shared data or the
 * HUD. Text bound for the event log or the statistics is first cut through api.Texts, which also
 * gives the warnings.
 */
#include <algorithm>

#include "engine/common/EventLogger.h"
#include "engine/presentation/sound/SoundManager.h"
#include "engine/scripting/api/ApiFamilies.h"
#include "engine/scripting/api/ScriptingApi.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "engine/simulation/outcome/EndGameSystem.h"
#include "engine/simulation/spawning/SpawnSystem.h"
#include "platform/geometry/Random.h"

namespace QELM::Engine::Script {
namespace {

using Platform::Value;
using Names = std::vector<std::string>;

void AddGoldAndWaves(ScriptingApi& api) {
    api.Add("AddGold",
            [&api](int player, int amount) { api.Actions.EnqueueAddGold(player, amount); });
    api.Add("SetGold",
            [&api](int player, int amount) { api.Actions.EnqueueSetGold(player, amount); });
    // An unknown player id reads as 0 gold, so a script cannot tell it from a player who has spent
    // everything.
    api.Add("GetGold", [&api](int playerId) {
        const PlayerInfo* player = api.Data().PlayerData.FindPlayerInfo(playerId);
        return player ? player->Gold.AsInt() : 0;
    });
    // Pause and resume set one flag and keep no count: a single resume undoes any number of
    // pauses.
    api.Add("PauseCallWaveTimer", [&api] { api.Spawner.TimerPaused = true; });
    api.Add("ResumeCallWaveTimer", [&api] { api.Spawner.TimerPaused = false; });
    api.Add("CurrentWaveId", [&api] { return api.Spawner.CurrentWaveId(); });
    api.Add("GetCurrentWaveId", [&api] { return api.Spawner.GetCurrentWaveId(); });
    api.Add("IsWaveSpawning", [&api] { return api.Spawner.Status() == SpawnStatus::Spawning; });
}

void AddFlow(ScriptingApi& api) {
    // A scale below 0 stops the clock, as 0 does; one that is not a number at all is a slip.
    api.Add("SetTimeScale", [&api](float scale) {
        // The check has to come before std::max, which would turn a NaN into 0, since 0 < NaN is
        // false, and so stop the clock without a word. Past the check, -2 becomes 0 and 1.5 stays
        // 1.5.
        if (api.IsNumber("SetTimeScale", scale, "time scale")) {
            api.Actions.SetTimeScale(std::max(0.0f, scale));
        }
    });
    api.Add("ClearTimeScale", [&api] { api.Actions.ClearTimeScale(); });
    api.Add("SetVictory", [&api] { api.EndGame.EnqueueVictory(); });
    api.Add("SetDefeat", [&api] { api.EndGame.EnqueueDefeat(); });
    api.Add("PlayMusic", [&api](Name name) {
        // Without a sound manager the call does nothing, and the script is not told.
        if (Presentation::SoundManager* sound = api.Shared.SoundManager()) {
            sound->PlayMusic(name, false);
        }
    });
}

/// The context may be a table of the menu's Lua state, of which nothing else may get in here.
bool IsPlain(const Value& value) {
    // Lists what is let through, so a kind that is not named here is kept out by default.
    return value.Is(Value::Kind::Bool) || value.Is(Value::Kind::Integer) ||
           value.Is(Value::Kind::Real) || value.Is(Value::Kind::Text);
}

void AddLevelInformation(ScriptingApi& api) {
    api.Add("GetLevel", [&api] { return api.Hud().CurrentLevel(); });
    api.Add("GetLevelName", [&api] { return api.Hud().CurrentLevelName(); });
    api.Add("GetDataContextValue", [&api](Name key) {
        const Value value = api.Context()[key];
        // A value that is kept out becomes an empty Value, not an error, so to the script it looks
        // the same as an empty one.
        return IsPlain(value) ? value : Value();
    });
    api.Add("AbilityExists",
            [&api](Name name) { return api.Data().AbilityData.Exists(std::string_view(name)); });
    api.Add("DefaultHero", [&api] {
        const auto& settings = api.Data().InGameSettings;
        return settings ? Value(settings->default_hero()) : Value();
    });
    // The return type is spelled out because the two returns differ in type. Missing settings give
    // nullopt, whereas settings without extra heroes give an empty list.
    api.Add("ExtraHeros", [&api]() -> std::optional<Names> {
        const auto& settings = api.Data().InGameSettings;
        if (!settings) {
            return std::nullopt;
        }
        return Names(settings->extra_heros().begin(), settings->extra_heros().end());
    });
}

void AddRandom(ScriptingApi& api) {
    // Scenery draws from the shared generator too, so a run that must repeat has one of its own.
    const auto pinned =
        Platform::Settings::Current().FrameTime ? std::make_shared<Platform::Random>() : nullptr;
    // Both methods below get a copy of this closure, and the shared pointer makes the copies draw
    // from one sequence; a generator held by value would be doubled, and each method would repeat
    // the other's numbers. The choice of generator is made once, when the methods are added.
    const auto draw = [pinned](float min, float max) {
        return (pinned ? *pinned : Platform::Random::Global()).Range(min, max);
    };
    api.Add("Random", draw);
    api.Add("Random01", [draw] { return draw(0, 1); });
}

void AddLogging(ScriptingApi& api) {
    // The flag lives in the closure, hence mutable: the warning comes once for each time the
    // method is added, not once for the whole process.
    api.Add("LogMessage", [logSuppressMessageShowed = false](Text message) mutable {
        if (Build::OutputDebugLog()) {
            Log::Info("Script: {}", message.value_or(""));
        } else if (!std::exchange(logSuppressMessageShowed, true)) {
            Log::Warning(
                "Script logging is disabled because of release build configuration. Check "
                "Scenes/BuildInfo.");
        }
    });
    api.Add("LogEvent", [&api](HandedName name, HandedText json) {
        const char* method = "LogEvent";
        const std::string event = api.Texts.Cut(method, name, ScriptTexts::NameLength);
        const std::string parameters =
            api.Texts.Cut(method, json.value_or(""), ScriptTexts::ValueLength);
        // The charge goes by the cut text, so a script never pays here for more than ValueLength
        // bytes, 4096, however long its own text was.
        api.Spend(ScriptingApi::InstructionsPerByteParsed *
                  static_cast<int64_t>(parameters.size()));
        EventLogger::LogEvent(event, parameters);
    });
}

/// Says once for each method when the battle keeps no more statistics.
void Refused(ScriptingApi& api, const char* method, bool recorded) {
    if (!recorded) {
        // The reason is built from constants alone and so reads the same each time. Refuse
        // remembers method and reason together, which is what keeps this to one line for each
        // method.
        api.Texts.Refuse(
            method, fmt::format("the battle keeps at most {} statistics, of {} bytes in all, so "
                                "this and every later one past that is dropped",
                                EndGameSystem::MaxRecordedNames, EndGameSystem::MaxRecordedBytes));
    }
}

/// The type names of a list of units as a statistic keeps them: each cut like a name, and only so
/// many as the statistics' bytes could hold, since a list may hold one long text many times over.
std::vector<std::string> UnitNamesFor(ScriptingApi& api, const char* method, HandedTexts names) {
    std::vector<std::string> kept;
    size_t bytes = 0;
    for (const std::string_view name : names) {
        // Tested before a name is added, and with >, so the list may end one name past the limit.
        // Were the limit 100, a total of 90 and a name of 20 would give 110, and the loop would
        // stop at the next name. A list that is too big therefore still measures too big when it
        // is handed on.
        if (bytes > EndGameSystem::MaxRecordedBytes) {
            break;
        }
        kept.push_back(api.Texts.Cut(method, name, ScriptTexts::NameLength));
        bytes += EndGameSystem::BytesOfUnitName(kept.back());
        // Each name is copied again into the statistic, and later looked for among the units.
        api.Spend(ScriptingApi::InstructionsPerUnitSearched);
    }
    return kept;
}

void AddStatistics(ScriptingApi& api) {
    // The name of a statistic as the battle keeps it.
    const auto nameFor = [&api](const char* method, HandedName name) {
        return api.Texts.Cut(method, name, ScriptTexts::NameLength);
    };
    api.Add("LogEndGameStringValue", [&api, nameFor](HandedName name, HandedText value) {
        const char* method = "LogEndGameStringValue";
        // The name is cut in a statement of its own, ahead of the value. Cut warns once for each
        // method, so if both are too long the warning is about the name; as arguments of one call,
        // their order would be left to the compiler.
        const std::string statistic = nameFor(method, name);
        Refused(api, method,
                api.EndGame.RecordStringValue(statistic, api.Texts.Cut(method, value.value_or(""),
                                                                       ScriptTexts::ValueLength)));
    });
    api.Add("LogEndGameNumberValue", [&api, nameFor](HandedName name, double value) {
        const char* method = "LogEndGameNumberValue";
        Refused(api, method, api.EndGame.RecordNumberValue(nameFor(method, name), value));
    });
    api.Add("LogEndGameUnitsTotalHp", [&api, nameFor](HandedName name, HandedTexts unitNames) {
        const char* method = "LogEndGameUnitsTotalHp";
        Refused(api, method,
                api.EndGame.RecordUnitsTotalHp(nameFor(method, name),
                                               UnitNamesFor(api, method, unitNames)));
    });
    api.Add("LogEndGameUnitHps", [&api, nameFor](HandedName name, HandedTexts unitNames) {
        const char* method = "LogEndGameUnitHps";
        Refused(
            api, method,
            api.EndGame.RecordUnitHps(nameFor(method, name), UnitNamesFor(api, method, unitNames)));
    });
    api.Add("LogEndGameUnitHpPercentage", [&api, nameFor](HandedName name, Unit unit) {
        const char* method = "LogEndGameUnitHpPercentage";
        // EntityOf turns a live entity that is no unit, such as a timer, into null, but leaves a
        // unit that is gone as it is.
        Refused(api, method,
                api.EndGame.RecordUnitHpPercentage(nameFor(method, name), api.EntityOf(unit)));
    });
}

}  // namespace

// Run by ScriptingApi::Install. No two of these families add the same name, so their order is
// free.
void AddGameMethods(ScriptingApi& api) {
    AddGoldAndWaves(api);
    AddFlow(api);
    AddLevelInformation(api);
    AddRandom(api);
    AddLogging(api);
    AddStatistics(api);
}

}  // namespace QELM::Engine::Script
