/*
 * Gives scripts the methods that create, command and change units. A typical method checks its
 * numbers through the API, looks up the names it was given in the shared data, and then passes the
 * work to one of the ActionSystem's Enqueue functions. SetUnitRotationEuler differs: it writes to
 * the unit's components at once. Bad input usually leads to a log line and no action, but
 * CreateUnit throws when the script may not create the type. EntityOf is used where a handle goes
 * to the simulation unchecked, so that an entity that is no unit arrives as null.
 */
#include "engine/components/EnumNames.h"
#include "engine/data/SharedData.h"
#include "engine/scripting/api/ApiFamilies.h"
#include "engine/scripting/api/ScriptingApi.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "platform/core/Text.h"

namespace QELM::Engine::Script {
namespace {

using Platform::Lua::Arguments;
using Platform::Lua::Bind;

// Scripts give a ground point as two numbers. The second becomes z and the height is 0, so (3, 4)
// turns into (3, 0, 4).
FVector Ground(float x, float z) {
    return {x, 0, z};
}

/// The level loads the art of what its data can reach and of what it declares, and of nothing else.
std::string NotDeclared(std::string_view what) {
    return fmt::format("Script: {} is not declared in trigger settings.", what);
}

/// Why the script may not create units of this type, or nothing when it may.
std::optional<std::string> ObjectionTo(const SharedData& data, Name unitTypeName) {
    // Existence is tested first, so that a misspelt name is not reported as undeclared. An empty
    // result also tells the caller that the type is known, which NewUnit relies on.
    if (!data.UnitTypeData.HasUnit(unitTypeName)) {
        return fmt::format("Script: {} is not a valid unit name.", unitTypeName);
    }
    if (!data.UsedUnits.contains(unitTypeName)) {
        return NotDeclared(unitTypeName);
    }
    return std::nullopt;
}

// Dereferences the type lookup without a test, so call it only with a name that ObjectionTo has
// let through.
UnitComponent NewUnit(const SharedData& data, int teamId, int playerId, Name unitTypeName) {
    return {teamId, playerId, data.UnitTypeData.GetUnitInfo(unitTypeName)->TypeInfo()};
}

void AddCreation(ScriptingApi& api) {
    api.Add("CreateUnit", [&api](int teamId, int playerId, Name type, float x, float y) {
        // A refused place returns a default Unit and no error, so the script runs on with that
        // value.
        if (!api.IsPlace("CreateUnit", {x, y})) {
            return Unit();
        }
        if (const auto objection = ObjectionTo(api.Data(), type)) {
            // This ends the script's call, whereas CreateChildUnit logs the same objection and
            // returns a default Unit.
            throw Platform::Lua::ScriptError(*objection);
        }
        const UnitComponent unit = NewUnit(api.Data(), teamId, playerId, type);
        // Made throws once the frame's budget is spent, so the script gets no handle for a spawn
        // that did not happen.
        return Unit{ScriptingApi::Made(api.Actions.EnqueueSpawnUnitAction(unit, FVector2(x, y)))};
    });
    api.Add("CreateChildUnit", [&api](Unit parent, Name type, float x, float y) {
        if (!api.IsPlace("CreateChildUnit", {x, y})) {
            return Unit();
        }
        if (const auto objection = ObjectionTo(api.Data(), type)) {
            Log::Error(*objection);
            return Unit();
        }
        // The child takes its team and player from the parent, which must therefore exist at the
        // time of the call. As Find has confirmed the parent, its entity is passed on below
        // without EntityOf.
        const UnitComponent* owner = api.Find(parent);
        if (!owner) {
            Log::Error("Script: Invalid parent <{}>.", Platform::Types::FullNameOf(typeid(Unit)));
            return Unit();
        }
        const UnitComponent unit = NewUnit(api.Data(), owner->TeamId, owner->PlayerId, type);
        return Unit{ScriptingApi::Made(
            api.Actions.EnqueueSpawnChildUnitAction(parent.Entity, unit, FVector2(x, y)))};
    });
    api.Add("KillUnit", [&api](Unit unit) {
        // No other unit is behind a script's kill, so the unit itself fills both places;
        // RemoveUnit does the same.
        api.Actions.EnqueueKillAction(api.EntityOf(unit), api.EntityOf(unit));
    });
    api.Add("RemoveUnit", [&api](Unit unit) {
        api.Actions.EnqueueRemoveUnitAction(api.EntityOf(unit), api.EntityOf(unit));
    });
}

/// The unit is the effect's caster and source. `target` is an entity or a point.
template <typename Aim>
void CreateEffect(ScriptingApi& api, Name effectName, Unit unit, const Aim& target) {
    const EffectBase* effect = api.Data().EffectData.GetEffect(effectName);
    if (!effect) {
        Log::Error("Script: {} is not a valid effect name.", effectName);
    } else if (!api.Data().UsedEffects.contains(effectName)) {
        Log::Error(NotDeclared(effectName));
    } else {
        // Building the caster reads the unit's components, and fails for a unit that is gone.
        const EffectCaster caster = EffectCaster::OtherCaster(unit.Entity, api.Entities);
        api.Actions.EnqueueEffect(effect->EffectId, caster, unit.Entity, target);
    }
}

void AddEffectsAndAbilities(ScriptingApi& api) {
    // The unit is passed twice, once as the caster and once as what the effect is aimed at.
    const auto onUnit = Bind(
        [&api](Name effect, Unit target) { CreateEffect(api, effect, target, target.Entity); });
    const auto onGround = Bind([&api](Name effect, Unit source, float x, float z) {
        if (api.IsPlace("CreateEffect", {x, z})) {
            CreateEffect(api, effect, source, Ground(x, z));
        }
    });
    // One Lua name serves two signatures, told apart by the number of arguments: (effect, unit)
    // has 2 and goes to onUnit, while (effect, unit, x, z) has 4 and goes to onGround. Each is
    // bound on its own, so that it converts its own arguments; Add takes a single signature, hence
    // AddNative here.
    api.AddNative("CreateEffect", [onUnit, onGround](const Arguments& arguments) {
        return arguments.Count() > 2 ? onGround(arguments) : onUnit(arguments);
    });
    api.Add("CastAbility", [&api](Name ability, Unit source, Unit target) {
        constexpr int NoPlayer = 0;
        // An id of 0 is taken to mean that there is no such ability; the call then queues nothing
        // and logs nothing.
        if (const int id = api.Data().AbilityData.GetAbilityId(ability); id != 0) {
            api.Actions.EnqueueStartAbility(id, api.EntityOf(source), api.EntityOf(target),
                                            NoPlayer);
        }
    });
}

/// Logs an unknown name.
const BehaviorInfo* FindBehavior(const SharedData& data, Name name) {
    // GetBehavior is reached only for a name that exists. The returned pointer is borrowed, and
    // null tells the caller that the error is already logged.
    if (!data.BehaviorData.Exists(name)) {
        Log::Error("Behavior {} cannot be found.", name);
        return nullptr;
    }
    return &data.BehaviorData.GetBehavior(name);
}

/// By its exact name, or its number.
std::optional<BehaviorType> ParseBehaviorType(Name text) {
    // Tries the numbers from 0 upwards and stops at the first one that the enum lacks, so the
    // types must be numbered without gaps to be found. The text "2" matches on the third pass,
    // when `number` is 2; a name matches on the pass that reaches its type.
    for (int number = 0; Proto::BehaviorComponent::BehaviorType_IsValid(number); ++number) {
        const auto type = static_cast<BehaviorType>(number);
        if (text == NameOf(type) || Platform::Text::ParseInt(text) == number) {
            return type;
        }
    }
    return std::nullopt;
}

void AddBehaviors(ScriptingApi& api) {
    api.Add("ApplyBehavior", [&api](Unit unit, Name name) {
        const BehaviorInfo* behavior = FindBehavior(api.Data(), name);
        // An unknown name falls through both branches, since FindBehavior has logged it and a
        // second message would blame the declaration.
        if (behavior && !api.Data().UsedBehaviors.contains(name)) {
            Log::Error(NotDeclared("behavior " + name));
        } else if (behavior) {
            api.Actions.EnqueueApplyPassiveBehaviorAction(behavior->Id, api.EntityOf(unit));
        }
    });
    api.Add("RemoveBehavior", [&api](Unit unit, Name name) {
        // Unlike ApplyBehavior, this does not ask that the behavior be declared.
        if (const BehaviorInfo* behavior = FindBehavior(api.Data(), name)) {
            api.Actions.EnqueueRemovePassiveBehaviorAction(behavior->Id, api.EntityOf(unit));
        }
    });
    api.Add("SetUnitBehavior", [&api](Unit unit, Name behavior) {
        if (const auto type = ParseBehaviorType(behavior)) {
            api.Actions.EnqueueSetBehavior(api.EntityOf(unit), *type);
        } else {
            Log::Error("Invalid behvaior type: {}", behavior);
        }
    });
}

void AddOrders(ScriptingApi& api) {
    api.Add("Move", [&api](Unit unit, float x, float z) {
        if (api.IsPlace("Move", {x, z})) {
            api.Actions.EnqueueMoveToLocationAction(api.EntityOf(unit), Ground(x, z));
        }
    });
    api.Add("MoveAttack", [&api](Unit unit, float x, float z) {
        if (api.IsPlace("MoveAttack", {x, z})) {
            api.Actions.EnqueueMoveAttackToLocationAction(api.EntityOf(unit), Ground(x, z));
        }
    });
    api.Add("SelectUnit",
            [&api](Unit unit) { api.Actions.EnqueueSelectUnitAction(api.EntityOf(unit)); });
    api.Add("DeselectUnit",
            [&api](Unit unit) { api.Actions.EnqueueDeselectUnitAction(api.EntityOf(unit)); });
    api.Add("EnableUnitSelection",
            [&api](Unit unit) { api.Actions.EnqueueSetSelectableEvent(api.EntityOf(unit), true); });
    api.Add("DisableUnitSelection", [&api](Unit unit) {
        api.Actions.EnqueueSetSelectableEvent(api.EntityOf(unit), false);
    });
}

void AddVitals(ScriptingApi& api) {
    // The methods differ only in their name and the function they call, so a table of member
    // pointers produces them. The lambda copies both values, as the table is gone after this
    // function returns; the name also tells IsAmount which method to report.
    const std::pair<const char*, void (ActionSystem::*)(Entity, FP)> changes[] = {
        {"AddHealth", &ActionSystem::EnqueueAddHealth},
        {"SetHealthValue", &ActionSystem::EnqueueSetHealth},
        {"AddMana", &ActionSystem::EnqueueAddMana},
        {"SetManaValue", &ActionSystem::EnqueueSetMana},
    };
    for (const auto& [name, enqueue] : changes) {
        api.Add(name, [&api, name = name, enqueue = enqueue](Unit unit, float amount) {
            // The amount turns from float to fixed point in the call below, so its size has to be
            // checked first. At the limit, 1e9 added to a value of 1e9 gives 2e9, still under the
            // ceiling of about 2.1e9.
            if (api.IsAmount(name, amount)) {
                (api.Actions.*enqueue)(api.EntityOf(unit), amount);
            }
        });
    }
}

void AddPose(ScriptingApi& api) {
    api.Add("SetUnitPosition2D", [&api](Unit unit, float x, float z) {
        if (api.IsPlace("SetUnitPosition2D", {x, z})) {
            api.Actions.EnqueueSetUnitPosition(api.EntityOf(unit), Ground(x, z));
        }
    });
    api.Add("SetUnitPosition3D", [&api](Unit unit, float x, float y, float z) {
        if (api.IsPlace("SetUnitPosition3D", {x, y, z})) {
            api.Actions.EnqueueSetUnitPosition(api.EntityOf(unit), FVector(x, y, z));
        }
    });
    api.Add("SetUnitRotationEuler", [&api](Unit unit, float x, float y, float z) {
        // The angles must be checked before Euler turns them into a fixed-point rotation.
        if (!api.IsAngle("SetUnitRotationEuler", {x, y, z})) {
            return;
        }
        // The entity is taken straight from the handle, with no check. For a missing unit, the
        // first Get below fails and the trigger ends there.
        const Entity entity = unit.Entity;
        const FQuaternion rotation = FQuaternion::Euler(x, y, z);
        api.Entities.Get<RotationComponent>(entity).SetValue(rotation);
        // Or else the unit would turn back.
        api.Entities.Get<TurningComponent>(entity).SetTargetRotation(rotation);
    });
}

}  // namespace

void AddUnitCommands(ScriptingApi& api) {
    AddCreation(api);
    AddEffectsAndAbilities(api);
    AddBehaviors(api);
    AddOrders(api);
    AddVitals(api);
    AddPose(api);
}

}  // namespace QELM::Engine::Script
