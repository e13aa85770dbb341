#pragma once

namespace QELM::Engine {

class ActionSystem;
class SharedData;

/// Spawns the units of "GameEntityList.json" for the local player. An entry that cannot be used is
/// logged and skipped.
void SpawnInitialUnits(const SharedData& sharedData, ActionSystem& actions);

}  // namespace QELM::Engine
