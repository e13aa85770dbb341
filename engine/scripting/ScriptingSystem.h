#pragma once

#include <memory>
#include <string>

#include "engine/scripting/ScriptCallGuard.h"
#include "engine/scripting/hooks/ScriptScene.h"
#include "engine/simulation/hooks/ScriptHooks.h"
#include "platform/ecs/World.h"

namespace Platform::Lua {
class Ref;
class State;
}  // namespace Platform::Lua

namespace QELM::Engine {

class FrameBudget;
class ScriptingApi;
class SharedDataSystem;
class TriggerRegistries;

/// Runs the trigger script of one battle, in a sandbox of its own. It is no system of the world:
/// hand it to `ActionSystem::SetScriptingSystem`, which starts it with the first frame's actions.
///
/// No error leaves it. One in the script is logged, and ends only the trigger that it is in.
/// Triggers count into the world's frame budget. Once that has stopped the battle no trigger or
/// call from the HUD runs, and what fails because of the stop is not logged.
class ScriptingSystem final : public ScriptHooks {
public:
    static constexpr const char* OnMessageCallback = "OnMessage";
    static constexpr const char* ChunkName = "Trigger.txt";

    /// The world's systems must exist. Runs no Lua; the world is not touched on destruction.
    explicit ScriptingSystem(Platform::Ecs::World& world, ScriptScene scene = {});
    ~ScriptingSystem() override;

    void Initialize() override;

    /// Calls the script's global `OnMessage`, if it has one.
    void OnMessage(const std::string& sender, const std::string& msg);

    /// Calls a global function of the script.
    void CallFunction(const std::string& name);

    void OnUnitSpawn(Entity unit) override;
    void OnUnitDied(Entity unit) override;
    void OnUnitRemoved(Entity unit) override;
    void OnUnitSelected(Entity unit) override;
    void OnUnitDeselected(Entity unit) override;
    void OnUnitUseAbility(Entity unit, int id, const std::string& name) override;
    void OnUnitActivateAbility(Entity unit, int id, const std::string& name) override;
    void OnUnitDeactivateAbility(Entity unit, int id, const std::string& name) override;
    void OnUnitBehaviorAdd(Entity unit, int id, const std::string& name) override;
    void OnUnitBehaviorExpire(Entity unit, int id, const std::string& name) override;
    void OnEffect(const EffectBase& effect) override;
    void OnTimer(Entity timer) override;
    void OnWaveStatusChange(int waveId, const std::string& status) override;
    void OnButtonClicked(Entity unit, int buttonIndex);

    void RemoveAllTriggersFromUnit(Entity unit);

private:
    void InitializeScriptingEnvironment();
    void RunTrigger(const Platform::Lua::Ref& callback);
    void CallGlobal(const std::string& name, const Platform::Value::List& arguments);

    /// Runs a call into the script as GuardScriptCall does, and charges the frame's budget with
    /// the instructions that it ran.
    bool Guard(TracePlacement placement, const std::function<void()>& call);

    /// In an editor, saves the joined script, to which the line numbers of errors refer.
    void DumpScript() const;

    SharedDataSystem& m_sharedDataSystem;
    FrameBudget& m_budget;
    std::unique_ptr<Platform::Lua::State> m_lua;
    std::unique_ptr<TriggerRegistries> m_triggers;
    std::unique_ptr<ScriptingApi> m_api;
    /// The state's instruction count when the budget was last charged.
    int64_t m_charged = 0;
};

}  // namespace QELM::Engine
