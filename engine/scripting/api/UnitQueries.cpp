/*
 * Gives scripts their view of the units: state, pose, identity and searches. The methods differ in
 * how they meet a missing unit: health, mana and the names come back as 0 or an empty text,
 * GetUnitPosition2D throws an error that names the method, and those made by AddReader let the
 * entity store fail. Fixed-point values become floats on their way to the script. The list and the
 * searches charge the script's instruction budget by the number of units before they start.
 */
#include "engine/components/EnumNames.h"
#include "engine/components/VitalComponents.h"
#include "engine/data/SharedData.h"
#include "engine/scripting/api/ApiFamilies.h"
#include "engine/scripting/api/ScriptingApi.h"
#include "engine/simulation/actions/ActionSystem.h"

namespace QELM::Engine::Script {
namespace {

// Drops the height: (3, 2, 4) becomes (3, 4), in the x and z order that the movement commands
// take.
Float2 OnGround(const FVector& vector) {
    return {vector.x.AsFloat(), vector.z.AsFloat()};
}

Float3 InSpace(const FVector& vector) {
    return {vector.x.AsFloat(), vector.y.AsFloat(), vector.z.AsFloat()};
}

/// Adds a method that reads one component of a unit without asking first whether the unit is
/// there: on a missing one, the entity store's own failure ends the trigger.
template <typename Component, typename Read>
void AddReader(ScriptingApi& api, const char* name, Read read) {
    // std::invoke accepts a lambda as well as a pointer to a member, which is how the player and
    // team readers can pass just `&UnitComponent::PlayerId` or `&UnitComponent::TeamId`. `read` is
    // captured by copy because the method outlives this call.
    api.Add(name, [&api, read](Unit unit) {
        return std::invoke(read, api.Entities.Get<Component>(unit.Entity));
    });
}

void AddState(ScriptingApi& api) {
    api.Add("IsUnitSelected",
            [&api](Unit unit) { return api.Actions.IsUnitSelected(api.EntityOf(unit)); });
    api.Add("IsUnitMoving",
            [&api](Unit unit) { return api.Actions.IsUnitMoving(api.EntityOf(unit)); });
    api.Add("GetHealthValue", [&api](Unit unit) {
        // TryGet gives null when the component is not there. The script then reads 0, which it
        // cannot tell from a unit whose health is really 0.
        const auto* health = api.Entities.TryGet<UnitHealthComponent>(unit.Entity);
        return health ? health->CurHealth.AsFloat() : 0;
    });
    api.Add("GetManaValue", [&api](Unit unit) {
        const auto* mana = api.Entities.TryGet<UnitManaComponent>(unit.Entity);
        return mana ? mana->CurMana.AsFloat() : 0;
    });
}

void AddPoseQueries(ScriptingApi& api) {
    // The one reader that checks, and tells the script its mistake in its own words.
    api.Add("GetUnitPosition2D", [&api](Unit unit) {
        const Entity entity = api.Require(unit, "GetUnitPosition2D");
        return OnGround(api.Entities.Get<PositionComponent>(entity).Value);
    });
    AddReader<PositionComponent>(api, "GetUnitPosition3D",
                                 [](const auto& position) { return InSpace(position.Value); });
    AddReader<RotationComponent>(api, "GetUnitRotationEuler", [](const auto& rotation) {
        return InSpace(rotation.Value().eulerAngles());
    });
    // The result is a direction and not an angle: the forward vector turned by the unit's
    // rotation, less its height.
    AddReader<RotationComponent>(api, "GetUnitRotation2D", [](const auto& rotation) {
        return OnGround(rotation.Value() * FVector::forward);
    });
}

/// Null when the unit does not exist.
const UnitInfo* TypeOf(const ScriptingApi& api, Unit unit) {
    const UnitComponent* found = api.Find(unit);
    return found ? api.Data().UnitTypeData.GetUnitInfo(found->TypeId()) : nullptr;
}

void AddIdentity(ScriptingApi& api) {
    api.Add("UnitName", [&api](Unit unit) {
        const UnitInfo* type = TypeOf(api, unit);
        return type ? type->Name : std::string();
    });
    api.Add("UnitDisplayName", [&api](Unit unit) {
        const UnitInfo* type = TypeOf(api, unit);
        if (!type) {
            return std::string();
        }
        // A type without a display name shows its plain name, so an empty text means that no type
        // was found.
        return type->Proto.display_name().empty() ? type->Name : type->Proto.display_name();
    });
    AddReader<UnitComponent>(api, "UnitType",
                             [](const UnitComponent& unit) { return NameOf(unit.UnitType()); });
    AddReader<UnitComponent>(api, "GetUnitPlayerId", &UnitComponent::PlayerId);
    AddReader<UnitComponent>(api, "GetUnitTeamId", &UnitComponent::TeamId);
}

void AddSearches(ScriptingApi& api) {
    // Scripts count on getting every player's units: they have no other way to list them all.
    api.Add("GetPlayerUnitList", [&api] {
        // Charged before the list is built, so that a script past its budget stops before the work
        // is done. For 100 units this costs 24 * 100 = 2400 instructions, and a search among them
        // 8 * 100 = 800.
        api.Spend(ScriptingApi::InstructionsPerUnitListed *
                  api.Actions.GetUnitComponentGroup().CalculateEntityCount());
        std::vector<Unit> units;
        api.Actions.GetUnitComponentGroup().ForEach([&](Entity unit) { units.push_back({unit}); });
        return units;
    });
    // Both look at every unit.
    api.Add("FindUnit", [&api](Name name) {
        api.Spend(ScriptingApi::InstructionsPerUnitSearched *
                  api.Actions.GetUnitComponentGroup().CalculateEntityCount());
        Unit unit;
        api.Actions.FindUnitByName(name, unit.Entity);
        return unit;
    });
    api.Add("FindUnitAtPosition", [&api](Name name, float x, float y) {
        Unit unit;
        if (!api.IsPlace("FindUnitAtPosition", {x, y})) {
            // The default Unit goes back before any search is charged.
            return unit;
        }
        api.Spend(ScriptingApi::InstructionsPerUnitSearched *
                  api.Actions.GetUnitComponentGroup().CalculateEntityCount());
        api.Actions.FindUnitAtPositionByName(name, x, y, unit.Entity);
        return unit;
    });
}

}  // namespace

void AddUnitQueries(ScriptingApi& api) {
    AddState(api);
    AddPoseQueries(api);
    AddIdentity(api);
    AddSearches(api);
}

}  // namespace QELM::Engine::Script
