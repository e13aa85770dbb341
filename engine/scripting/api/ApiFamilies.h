#pragma once

namespace QELM::Engine {
class ScriptingApi;
}

// Each family has a source file of its name.
namespace QELM::Engine::Script {

/// The `TriggerAdd...` methods.
void AddTriggerMethods(ScriptingApi& api);

/// What creates, changes and orders units. Nearly all of it is queued.
void AddUnitCommands(ScriptingApi& api);

/// What finds units and reads them.
void AddUnitQueries(ScriptingApi& api);

/// Gold, waves, the battle's flow, the log and statistics.
void AddGameMethods(ScriptingApi& api);

void AddHudMethods(ScriptingApi& api);
void AddCameraMethods(ScriptingApi& api);

}  // namespace QELM::Engine::Script
