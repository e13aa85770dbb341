#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/scripting/api/ScriptTexts.h"
#include "engine/scripting/api/ScriptValues.h"
#include "engine/scripting/hooks/ScriptScene.h"
#include "engine/simulation/SystemBases.h"
#include "platform/lua/State.h"

namespace QELM::Engine {

class ActionSystem;
class EndGameSystem;
class SharedData;
class SharedDataSystem;
class SpawnSystem;
class TriggerRegistries;
class UiStateSystem;
struct UnitComponent;

/// The object that a script knows as `QELM`. The families in ApiFamilies.h give it its methods,
/// and find here what they share. docs/scripts.md describes each method.
class ScriptingApi {
public:
    ScriptingApi(World& world, ScriptScene scene, TriggerRegistries& triggers,
                 Platform::Lua::State& lua);

    /// Binds the API's types and members, and sets the global.
    void Install();

    /// The script may call a method with a dot or with a colon.
    void AddNative(const char* name, Platform::Lua::Native method);

    template <typename Callable>
    void Add(const char* name, Callable method) {
        AddNative(name, Platform::Lua::Bind(std::move(method)));
    }

    SharedData& Data() const;

    // These throw a ScriptError when the scene has none.
    ScriptHud& Hud() const;
    ScriptCamera& Camera() const;

    const DataContext& Context() const { return m_scene.DataContext; }

    /// The entity to hand to the simulation: null in place of one that is no unit, such as a timer.
    Entity EntityOf(Script::Unit unit) const;

    /// Null when the unit does not exist.
    const UnitComponent* Find(Script::Unit unit) const;

    /// Throws a ScriptError that names the method when the unit does not exist.
    Entity Require(Script::Unit unit, const char* method) const;

    /// Counts work that a method does for the script, and that grows with something the script
    /// does not otherwise pay for (the units searched, say), as that many instructions of its
    /// budget; past the budget the script stops here with the budget's error.
    void Spend(int64_t instructions) const { m_lua.Spend(instructions); }

    /// Whether the coordinates, in world units, make a place or a distance that a battle can hold:
    /// each finite and at most FarthestCoordinate from 0. If not, the call is to be refused:
    /// this says so for `method`, with the script's line, the first time.
    bool IsPlace(const char* method, std::initializer_list<float> coordinates);

    /// Far beyond the largest map (128 by 128), and near enough that the squared distance of any
    /// two places stays well within the battle's fixed-point numbers.
    static constexpr float FarthestCoordinate = 10000;

    /// The same for an amount of health or mana, refused past LargestAmount.
    bool IsAmount(const char* method, float amount);
    /// The same for angles in degrees, refused past LargestAngle.
    bool IsAngle(const char* method, std::initializer_list<float> degrees);
    /// The same for a camera distance, which the camera clamps to its own range: only one that is
    /// not finite is refused.
    bool IsDistance(const char* method, float distance);
    /// The same for times in seconds, refused past LongestTime.
    bool IsTime(const char* method, std::initializer_list<float> seconds);
    /// The same for a count, a width in pixels or a time scale, refused past LargestNumber.
    bool IsNumber(const char* method, float value, std::string_view each);
    /// The same for the slot of a hero's panels, refused past LargestSlot.
    bool IsSlot(const char* method, float slot);

    /// Far above any unit's health, and low enough that a unit's value plus the amount stays
    /// within the battle's fixed-point numbers (about 2.1e9) instead of wrapping round.
    static constexpr float LargestAmount = 1e9f;
    /// A hundred turns: far more than a script means, and well within fixed point once in radians.
    static constexpr float LargestAngle = 36000;
    /// About thirty years, far beyond any battle, and within the battle's fixed-point numbers.
    static constexpr float LongestTime = 1e9f;
    /// Far beyond any count or width that a script means, and within what an `int` holds.
    static constexpr float LargestNumber = 1e9f;
    /// The HUD has panels for a few heroes; a slot number far beyond is a slip.
    static constexpr float LargestSlot = 1000;

    // What the game's work for a script costs, as Lua instructions of about the same time; the
    // figures are measured on the heaviest ways of calling each method, rounded up.
    /// Any call: the crossing, its checks, and what it queues or registers.
    static constexpr int64_t InstructionsPerCall = 200;
    /// Starting or killing a tween.
    static constexpr int64_t InstructionsPerTween = 100;
    /// Each unit looked at by a search.
    static constexpr int64_t InstructionsPerUnitSearched = 8;
    /// Each unit of a list handed to the script, besides what its values take of the memory.
    static constexpr int64_t InstructionsPerUnitListed = 24;
    /// Each byte of a text that the game parses, such as an event's JSON.
    static constexpr int64_t InstructionsPerByteParsed = 2;

    /// What a spawn or a timer made. Past the frame's budget nothing is made and the battle is
    /// stopped: this throws, which ends the call (a loop of spawns, say) and goes unlogged.
    static Entity Made(Entity entity);

    EntityManager& Entities;
    SharedDataSystem& Shared;
    ActionSystem& Actions;
    UiStateSystem& UiState;
    EndGameSystem& EndGame;
    SpawnSystem& Spawner;
    TriggerRegistries& Triggers;
    Script::ScriptTexts Texts;

private:
    /// Refuses the call, once for each method, unless every value is finite and at most `limit`
    /// from 0; `meaning` says what the values fail to be, `each` what one of them is.
    bool IsWithin(const char* method, std::initializer_list<float> values, float limit,
                  std::string_view meaning, std::string_view each);

    /// What the global holds.
    struct Global {};

    void BindValueTypes();
    void AddFields();

    template <typename Getter>
    void AddField(const char* name, Getter get);

    ScriptScene m_scene;
    Platform::Lua::State& m_lua;
};

}  // namespace QELM::Engine
