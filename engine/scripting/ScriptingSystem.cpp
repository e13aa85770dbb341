/*
 * Binds one battle's Lua state to the game: game events go to the trigger registries, which call
 * back into RunTrigger for the triggers to run. Initialize must come first, as it installs the API
 * and then runs the script's main chunk. Calls into Lua pass through Guard, which catches errors
 * and charges the frame budget for the instructions. Before such a call a Blame is put in place
 * that names the function, trigger or main chunk at work. Direct calls by name go through
 * CallGlobal and are dropped once the budget has stopped the battle.
 */
#include "engine/scripting/ScriptingSystem.h"

#include "engine/common/VexaUtil.h"
#include "engine/scripting/JoinedScript.h"
#include "engine/scripting/ScriptCallGuard.h"
#include "engine/scripting/api/ScriptingApi.h"
#include "engine/scripting/triggers/TriggerRegistries.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "platform/core/Files.h"

namespace QELM::Engine {
namespace {

namespace Lua = Platform::Lua;

// The pointer arrives untyped, so this may only be paired with the address of a std::string, as in
// CallGlobal. The two trigger functions below need a Lua::Ref in the same way.
std::string DescribeFunction(const void* name) {
    return fmt::format("the function {} of {}", *static_cast<const std::string*>(name),
                       ScriptingSystem::ChunkName);
}

std::string DescribeTrigger(const void* callback) {
    return "the trigger at " + static_cast<const Lua::Ref*>(callback)->DefinedAt();
}

Platform::LogSubject PlaceOfTrigger(const void* callback) {
    return JoinedScript::PlaceIn(static_cast<const Lua::Ref*>(callback)->DefinedAt());
}

std::string DescribeMainChunk(const void* /*nothing*/) {
    return fmt::format("the main chunk of {}", ScriptingSystem::ChunkName);
}

}  // namespace

// The API is built from references to the registries and the Lua state, so both must be declared
// before it in the class: members are constructed in that order and destroyed in reverse.
ScriptingSystem::ScriptingSystem(World& world, ScriptScene scene)
    : m_sharedDataSystem(world.GetExistingSystem<SharedDataSystem>()),
      m_budget(world.GetExistingSystem<ActionSystem>().Budget()),
      m_lua(std::make_unique<Lua::State>(Lua::State::Libraries::Sandbox)),
      m_triggers(std::make_unique<TriggerRegistries>(
          [this](const Trigger& trigger) { RunTrigger(trigger); })),
      m_api(std::make_unique<ScriptingApi>(world, std::move(scene), *m_triggers, *m_lua)) {}

// Defined here because the header only forward-declares the types that the unique pointers own,
// and deleting them needs the full types.
ScriptingSystem::~ScriptingSystem() = default;

void ScriptingSystem::Initialize() {
    // Both steps sit inside the guarded call, so a failure while installing is caught too. The API
    // goes in first because the main chunk may use it as it runs.
    const auto start = [this] {
        InitializeScriptingEnvironment();
        m_lua->Run(m_sharedDataSystem.SharedData().ScriptData, ChunkName);
    };
    const FrameBudget::Blame blame(m_budget, {nullptr, DescribeMainChunk});
    if (!Guard(TracePlacement::SameLine, start)) {
        DumpScript();
    }
}

// The state's instruction count only runs on, so the charge is the difference from m_charged. Say
// a call has run 100 instructions when it sets off a trigger that runs 50: the inner Guard charges
// 150 and stores that count. If the outer call ends at 180, it charges the remaining 30, and the
// sum is 180.
bool ScriptingSystem::Guard(TracePlacement placement, const std::function<void()>& call) {
    const bool ran = GuardScriptCall(*m_lua, placement, call, &m_budget);
    // What a call nested in this one has been charged with is not charged again.
    const int64_t counted = m_lua->InstructionsCounted();
    m_budget.Spend(FrameBudget::Kind::Instructions, counted - std::exchange(m_charged, counted));
    return ran;
}

void ScriptingSystem::CallGlobal(const std::string& name, const Platform::Value::List& arguments) {
    // Holds the address of the name, not a copy, so the string has to live until this function
    // returns.
    const FrameBudget::Blame blame(m_budget, {&name, DescribeFunction});
    if (const Lua::Ref function = m_lua->Globals()[name]; function.IsFunction()) {
        Guard(TracePlacement::None, [&] { function.Call(arguments); });
    } else {
        Log::Error("Cannot find trigger function {}", name);
    }
}

void ScriptingSystem::InitializeScriptingEnvironment() {
    m_api->Install();
}

void ScriptingSystem::RunTrigger(const Lua::Ref& callback) {
    // Set up before the budget is spent, so that the trigger is already named if this very
    // spending goes over the limit. A refused trigger returns without entering Lua.
    const FrameBudget::Blame blame(m_budget, {&callback, DescribeTrigger, PlaceOfTrigger});
    if (!m_budget.Spend(FrameBudget::Kind::Triggers)) {
        return;
    }
    if (!Guard(TracePlacement::OwnLine, [&] { callback(); })) {
        DumpScript();
    }
}

void ScriptingSystem::DumpScript() const {
    if (VexaUtil::IsInEditorPlayMode()) {
        // The same text that Initialize hands to the interpreter, so lines in the saved file match
        // those in the log.
        const std::string& script = m_sharedDataSystem.SharedData().ScriptData;
        Log::Guard([&] { Platform::Files::Write("combined.trigger.lua.txt", script); });
    }
}

void ScriptingSystem::OnMessage(const std::string& sender, const std::string& msg) {
    // Looks for the handler first, so a script without one causes no log line. CallFunction has no
    // such check, and a missing name is logged as an error there.
    if (!m_budget.Stopped() && m_lua->Globals()[OnMessageCallback]) {
        CallGlobal(OnMessageCallback, {sender, msg});
    }
}

void ScriptingSystem::CallFunction(const std::string& name) {
    if (!m_budget.Stopped()) {
        CallGlobal(name, {});
    }
}

void ScriptingSystem::OnUnitSpawn(Entity unit) {
    m_triggers->UnitSpawnEventManager.OnEvent(unit);
}

void ScriptingSystem::OnUnitDied(Entity unit) {
    m_triggers->UnitDiedEventManager.OnEvent(unit);
}

void ScriptingSystem::OnUnitRemoved(Entity unit) {
    // The event goes out while the unit's triggers are still registered. In the other order they
    // would be gone before they could hear of the removal.
    m_triggers->UnitRemovedEventManager.OnEvent(unit);
    RemoveAllTriggersFromUnit(unit);
}

void ScriptingSystem::OnUnitSelected(Entity unit) {
    m_triggers->UnitSelectedEventManager.OnEvent(unit);
}

void ScriptingSystem::OnUnitDeselected(Entity unit) {
    m_triggers->UnitDeselectedEventManager.OnEvent(unit);
}

void ScriptingSystem::OnUnitUseAbility(Entity unit, int id, const std::string& name) {
    m_triggers->UnitUseAbilityEventManager.OnEvent(unit, id, name);
}

void ScriptingSystem::OnUnitActivateAbility(Entity unit, int id, const std::string& name) {
    m_triggers->UnitActivateAbilityEventManager.OnEvent(unit, id, name);
}

void ScriptingSystem::OnUnitDeactivateAbility(Entity unit, int id, const std::string& name) {
    m_triggers->UnitDeactivateAbilityEventManager.OnEvent(unit, id, name);
}

void ScriptingSystem::OnUnitBehaviorAdd(Entity unit, int id, const std::string& name) {
    m_triggers->UnitBehaviorAddEventManager.OnEvent(unit, id, name);
}

void ScriptingSystem::OnUnitBehaviorExpire(Entity unit, int id, const std::string& name) {
    m_triggers->UnitBehaviorExpireEventManager.OnEvent(unit, id, name);
}

void ScriptingSystem::OnEffect(const EffectBase& effect) {
    m_triggers->Effect.OnEvent(effect);
}

void ScriptingSystem::OnTimer(Entity timer) {
    m_triggers->TimerTrigger.OnEvent(timer);
}

void ScriptingSystem::OnWaveStatusChange(int waveId, const std::string& status) {
    // A wave belongs to no unit, so the null entity fills the unit's place in the event.
    m_triggers->WaveSpawnEventManager.OnEvent(Entity::Null, waveId, status);
}

void ScriptingSystem::OnButtonClicked(Entity unit, int buttonIndex) {
    m_triggers->ButtonClickedEventManager.OnEvent(unit, buttonIndex);
}

void ScriptingSystem::RemoveAllTriggersFromUnit(Entity unit) {
    m_triggers->RemoveAllTriggersFromUnit(unit);
}

}  // namespace QELM::Engine
