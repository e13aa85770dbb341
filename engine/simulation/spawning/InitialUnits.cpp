#include "engine/simulation/spawning/InitialUnits.h"

#include "engine/common/Jcast.h"
#include "engine/data/SharedData.h"
#include "engine/simulation/actions/ActionSystem.h"

namespace QELM::Engine {

namespace {

void SpawnEntry(const Platform::Json& entry, const UnitTypeData& unitTypes, ActionSystem& actions) {
    const std::string name = Jcast::String(Platform::Member(entry, "UnitName"));
    const FVector position = Jcast::FVector(Platform::Member(entry, "Position"));
    const FQuaternion rotation = Jcast::FQuaternion(Platform::Member(entry, "Rotation"));
    const UnitInfo* info = unitTypes.GetUnitInfo(name);
    if (info == nullptr) {
        throw Platform::KeyNotFoundError(fmt::format("No unit type is named <{}>.", name));
    }
    actions.EnqueueSpawnUnitAction(
        {PlayerInfo::DefaultTeamId, PlayerInfo::DefaultPlayerId, info->TypeInfo()}, position,
        rotation.normalized());
}

}  // namespace

void SpawnInitialUnits(const SharedData& sharedData, ActionSystem& actions) {
    const auto& document = sharedData.GameEntityJsonData;
    const Platform::Json* list =
        document ? Platform::FindMember(*document, "GameEntityList") : nullptr;
    if (list == nullptr || !list->is_array()) {
        Log::Error("Failed to load game entities.");
        return;
    }
    for (size_t index = 0; index < list->size(); ++index) {
        try {
            SpawnEntry((*list)[index], sharedData.UnitTypeData, actions);
        } catch (const std::exception& error) {
            Log::Error("Failed to load game entity, Skipped entry <{}>.", index);
            Log::Info(error.what());
        }
    }
}

}  // namespace QELM::Engine
