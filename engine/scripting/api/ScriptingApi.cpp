/*
 * Builds the QELM global that scripts call, and keeps the rules its methods share. Install binds
 * the value types, adds the fields, lets each family add its methods and then publishes the
 * object. Methods added through AddNative charge the script's budget around each call. Bad numbers
 * are reported through Texts and answered with false, so the calling method must drop the call
 * itself; Hud, Camera, Made and Require throw a ScriptError instead.
 */
#include "engine/scripting/api/ScriptingApi.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include <fmt/ranges.h>

#include "engine/scripting/api/ApiFamilies.h"
#include "engine/scripting/triggers/TriggerRegistries.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "engine/simulation/outcome/EndGameSystem.h"
#include "engine/simulation/spawning/SpawnSystem.h"
#include "engine/simulation/ui/UiStateSystem.h"
#include "platform/tween/Tweens.h"

namespace QELM::Engine {

using Platform::Value;
using Platform::Lua::Arguments;
using Platform::Lua::ScriptError;
using Script::Unit;

// The systems are looked up and not made, so they must be in the world already. The Lua state is
// held by reference, also by the closure that charges for texts, and has to outlive this object.
ScriptingApi::ScriptingApi(World& world, ScriptScene scene, TriggerRegistries& triggers,
                           Platform::Lua::State& lua)
    : Entities(world.Entities()),
      Shared(world.GetExistingSystem<SharedDataSystem>()),
      Actions(world.GetExistingSystem<ActionSystem>()),
      UiState(world.GetExistingSystem<UiStateSystem>()),
      EndGame(world.GetExistingSystem<EndGameSystem>()),
      Spawner(world.GetExistingSystem<SpawnSystem>()),
      Triggers(triggers),
      Texts([&lua](int64_t instructions) { lua.Spend(instructions); }),
      m_scene(std::move(scene)),
      m_lua(lua) {}

void ScriptingApi::Install() {
    BindValueTypes();
    AddFields();
    Script::AddTriggerMethods(*this);
    Script::AddUnitCommands(*this);
    Script::AddUnitQueries(*this);
    Script::AddGameMethods(*this);
    Script::AddHudMethods(*this);
    Script::AddCameraMethods(*this);
    // Published last, when the class has all its fields and methods.
    m_lua.Globals().Set("QELM", Value::Boxed(Global()));
}

void ScriptingApi::BindValueTypes() {
    m_lua.Class<Script::Float2>();
    m_lua.Class<Script::Float3>();
    // A Unit is boxed anew each time one is handed to the script, so its identity comes from the
    // entity's bits and not from the box: two boxes of one entity give the same number. The
    // bit_cast compiles only while Entity is exactly 64 bits wide.
    m_lua.Class<Unit>().Identify(
        [](const Value& unit) { return std::bit_cast<int64_t>(unit.Unbox<Unit>()->Entity); });
}

template <typename Getter>
void ScriptingApi::AddField(const char* name, Getter get) {
    m_lua.Class<Global>().Property(name, Platform::Lua::Bind(get));
}

void ScriptingApi::AddFields() {
    // The getters hold a reference to this one record and read it when the script reads the field.
    // A script that needs a value after the event has to copy it into a variable of its own.
    const TriggeringEvent& event = Triggers.Triggering;
    // Both names give the null entity, so a method that is handed one cannot tell which of them
    // the script wrote.
    AddField("UnitNull", [] { return Unit(); });
    AddField("UnitAny", [] { return Unit(); });
    AddField("TriggeringUnit", [&event] { return Unit{event.Unit}; });
    AddField("TriggeringButtonIndex", [&event] { return event.ButtonIndex; });
    AddField("TriggeringWaveId", [&event] { return event.WaveId; });
    AddField("TriggeringWaveStatus", [&event] { return event.WaveStatus; });
    AddField("TriggeringAbilityId", [&event] { return event.AbilityId; });
    AddField("TriggeringAbilityName", [&event] { return event.AbilityName; });
    AddField("TriggeringBehaviorId", [&event] { return event.BehaviorId; });
    AddField("TriggeringBehaviorName", [&event] { return event.BehaviorName; });
    AddField("TriggeringEffectId", [&event] { return event.EffectId; });
    AddField("TriggeringEffectName", [&event] { return event.EffectName; });
}

void ScriptingApi::AddNative(const char* name, Platform::Lua::Native method) {
    m_lua.Class<Global>().Method(name, [method = std::move(method)](const Arguments& arguments) {
        // Many HUD and camera calls animate what they show; their tweens are work that a script
        // could otherwise repeat at one instruction a call.
        arguments.Spend(InstructionsPerCall);
        // Work() is a running total, so the difference after the call is what this method added,
        // and it can be charged only then.
        const size_t tweened = Platform::Tweens::Work();
        // Called as QELM:Method(...), the first argument is the global itself and is dropped;
        // called as QELM.Method(...), the arguments go on unchanged. Methods thus see the same
        // list either way.
        Value result = method(arguments.Unbox<Global>(0) ? arguments.Rest() : arguments);
        arguments.Spend(static_cast<int64_t>(Platform::Tweens::Work() - tweened) *
                        InstructionsPerTween);
        return result;
    });
}

bool ScriptingApi::IsPlace(const char* method, std::initializer_list<float> coordinates) {
    return IsWithin(method, coordinates, FarthestCoordinate, "lies outside any map", "coordinate");
}

bool ScriptingApi::IsAmount(const char* method, float amount) {
    return IsWithin(method, {amount}, LargestAmount, "is no amount a unit can hold", "amount");
}

bool ScriptingApi::IsAngle(const char* method, std::initializer_list<float> degrees) {
    return IsWithin(method, degrees, LargestAngle, "is no turn", "angle");
}

bool ScriptingApi::IsDistance(const char* method, float distance) {
    // The infinite limit leaves finiteness as the only test, and IsWithin then leaves the range
    // out of its message.
    return IsWithin(method, {distance}, std::numeric_limits<float>::infinity(), "is no distance",
                    "distance");
}

bool ScriptingApi::IsTime(const char* method, std::initializer_list<float> seconds) {
    return IsWithin(method, seconds, LongestTime, "is no time", "time");
}

bool ScriptingApi::IsNumber(const char* method, float value, std::string_view each) {
    // The word serves twice: "time scale" gives "is no time scale: each time scale must be ...".
    return IsWithin(method, {value}, LargestNumber, fmt::format("is no {}", each), each);
}

bool ScriptingApi::IsSlot(const char* method, float slot) {
    return IsWithin(method, {slot}, LargestSlot, "is no hero's slot", "slot");
}

bool ScriptingApi::IsWithin(const char* method, std::initializer_list<float> values, float limit,
                            std::string_view meaning, std::string_view each) {
    // Only the size is limited, so a negative value passes whenever its positive twin does.
    // isfinite is needed beside the comparison: with IsDistance's limit, infinity <= infinity
    // would hold.
    const bool fits = std::ranges::all_of(
        values, [limit](float value) { return std::isfinite(value) && std::abs(value) <= limit; });
    if (!fits) {
        const std::string where = m_lua.Where();
        std::vector<std::string> shown;
        for (const float value : values) {
            // The sign of a NaN differs from one processor to another, and means nothing here.
            shown.push_back(std::isnan(value) ? "nan" : fmt::format("{}", value));
        }
        const std::string range =
            std::isinf(limit) ? std::string() : fmt::format(" from -{} to {}", limit, limit);
        // The first argument carries the place in the script for the log, while the bare method is
        // the key that limits this to once. An infinite distance reads "(inf) is no distance: each
        // distance must be a finite number, so the call is refused".
        Texts.RefuseCall(where.empty() ? method : fmt::format("{} at {}", method, where), method,
                         fmt::format("({}) {}: each {} must be a finite number{}, so the call is "
                                     "refused",
                                     fmt::join(shown, ", "), meaning, each, range));
    }
    return fits;
}

SharedData& ScriptingApi::Data() const {
    return Shared.SharedData();
}

ScriptHud& ScriptingApi::Hud() const {
    if (!m_scene.Hud) {
        throw ScriptError("This battle has no HUD.");
    }
    return *m_scene.Hud;
}

ScriptCamera& ScriptingApi::Camera() const {
    if (!m_scene.Camera) {
        throw ScriptError("This battle has no camera controller.");
    }
    return *m_scene.Camera;
}

Entity ScriptingApi::EntityOf(Unit unit) const {
    // A unit comes back as it is, and so does an entity that no longer exists; only one that
    // exists without a UnitComponent becomes null.
    return Entities.Exists(unit.Entity) && !Find(unit) ? Entity::Null : unit.Entity;
}

const UnitComponent* ScriptingApi::Find(Unit unit) const {
    return Entities.TryGet<UnitComponent>(unit.Entity);
}

Entity ScriptingApi::Made(Entity entity) {
    // A null entity here means that nothing was made, so the script's call ends in an error and no
    // null is handed back as if it were new.
    if (entity.IsNull()) {
        throw Platform::Lua::ScriptError("The battle is stopped.");
    }
    return entity;
}

Entity ScriptingApi::Require(Unit unit, const char* method) const {
    // Stricter than EntityOf: an entity that is gone is refused as well, so the caller gets one
    // that has a UnitComponent.
    if (!Find(unit)) {
        throw ScriptError(fmt::format("{} called on non-exist unit.", method));
    }
    return unit.Entity;
}

}  // namespace QELM::Engine
