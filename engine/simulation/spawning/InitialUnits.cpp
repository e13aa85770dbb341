/*
 * Turns the game entity list of the shared data into spawn actions, one for each usable entry. An
 * entry is read and checked in full before its action is enqueued, so one that fails leaves
 * nothing behind. Failures travel as exceptions from the helpers to the loop in SpawnInitialUnits,
 * which logs them and goes on.
 */
#include "engine/simulation/spawning/InitialUnits.h"

#include "engine/common/Jcast.h"
#include "engine/common/WorldExtent.h"
#include "engine/data/SharedData.h"
#include "engine/simulation/actions/ActionSystem.h"

namespace QELM::Engine {

namespace {

constexpr const char* EntityFile = "GameEntityList.json";

/// "entry <3> (<TowerSlot>) of GameEntityList.json"
std::string Where(size_t index, const std::string& name) {
    return fmt::format("entry <{}> (<{}>) of {}", index, name, EntityFile);
}

/// Throws for a member whose numbers would overflow the simulation.
void CheckExtent(const Platform::Json& entry, const char* member, const std::string& where) {
    if (const auto far = Common::CoordinateBeyondWorld(Platform::Member(entry, member))) {
        throw Platform::ArgumentError(
            fmt::format("The {} of {} has the number {}, farther than {} "
                        "from the origin.",
                        member, where, *far, Common::WorldExtent));
    }
}

void SpawnEntry(const Platform::Json& entry, size_t index, const UnitTypeData& unitTypes,
                ActionSystem& actions) {
    // A rise in this count is how a bad value is noticed below. It does not reject the entry,
    // which goes on with whatever the casts returned.
    const int errorsBefore = Log::ErrorCount();
    const std::string name = Jcast::String(Platform::Member(entry, "UnitName"));
    const std::string where = Where(index, name);
    // Both checks read the raw JSON and must come before the casts, which turn the numbers into
    // simulation values.
    CheckExtent(entry, "Position", where);
    CheckExtent(entry, "Rotation", where);
    const FVector position = Jcast::FVector(Platform::Member(entry, "Position"));
    const FQuaternion rotation = Jcast::FQuaternion(Platform::Member(entry, "Rotation"));
    if (Log::ErrorCount() != errorsBefore) {
        // The cast's own line cannot say where the value was.
        Log::Error("The {} reads a value as zero, for the reason above.", where);
    }
    const UnitInfo* info = unitTypes.GetUnitInfo(name);
    if (info == nullptr) {
        throw Platform::KeyNotFoundError(fmt::format(
            "No unit type is named <{}>, in entry <{}> of {}.", name, index, EntityFile));
    }
    // The file's rotation need not have unit length: (0, 0, 0, 2) is spawned as (0, 0, 0, 1).
    actions.EnqueueSpawnUnitAction(
        {PlayerInfo::DefaultTeamId, PlayerInfo::DefaultPlayerId, info->TypeInfo()}, position,
        rotation.normalized());
}

}  // namespace

void SpawnInitialUnits(const SharedData& sharedData, ActionSystem& actions) {
    const auto& document = sharedData.GameEntityJsonData;
    const Platform::Json* list =
        document ? Platform::FindMember(*document, "GameEntityList") : nullptr;
    // Covers a missing document, a missing member and one that is no array. An empty array passes
    // and spawns nothing, without an error.
    if (list == nullptr || !list->is_array()) {
        Log::Error("Failed to load game entities.");
        return;
    }
    for (size_t index = 0; index < list->size(); ++index) {
        // The try stands inside the loop, so that a bad entry costs only itself.
        try {
            SpawnEntry((*list)[index], index, sharedData.UnitTypeData, actions);
        } catch (const std::exception& error) {
            Log::Error("Failed to load game entity, Skipped entry <{}>.", index);
            Log::Info(error.what());
        }
    }
}

}  // namespace QELM::Engine
