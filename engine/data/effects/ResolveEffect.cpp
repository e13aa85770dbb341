/*
 * Looks up the names an effect carries in the catalogs of `SharedData` and writes the ids or
 * pointers it finds back into the effect. `ResolveEffect` picks the work by effect type, and the
 * helpers above it each handle one kind of reference. It runs on effects that `ReadEffect` has
 * already filled, and the catalogs it asks must be loaded by then. Not every unknown name is a
 * failure: some return false, while others are logged and leave the reference without an id.
 */
#include "engine/data/effects/ResolveEffect.h"

#include "engine/data/SharedData.h"

namespace QELM::Engine {
namespace {

// On failure the id keeps the value it had. `role` only words the message, so that a morph target
// can be told from a plain unit in the log.
bool ResolveUnit(DataReference& reference, std::string_view role, const EffectBase& effect,
                 const SharedData& data) {
    const UnitInfo* unit = data.UnitTypeData.GetUnitInfo(reference.Name);
    if (unit == nullptr) {
        Log::Error(Platform::LogSubject::Defined(effect.Name, "Effect.json"),
                   "Effect Data Validation Failed. Invalid {} reference. Effect name <{}>. Id <{}>",
                   role, effect.Name, effect.EffectId);
        return false;
    }
    reference.Id = unit->Id;
    return true;
}

bool ResolveBehavior(DataReference& behavior, const EffectBase& effect, const SharedData& data) {
    if (!data.BehaviorData.Exists(behavior.Name)) {
        Log::Error("Invalid behavior {} referenced by effect {}", behavior.Name, effect.Name);
        return false;
    }
    behavior.Id = data.BehaviorData.GetBehavior(behavior.Name).Id;
    return true;
}

bool Resolve(EffectLaunchMissile& effect, const SharedData& data) {
    // The missile unit is optional, so an empty name skips the lookup. A name that is given but
    // unknown fails at once, and the mover is then not looked up either.
    if (!effect.MissileUnit.Name.empty() &&
        !ResolveUnit(effect.MissileUnit, "unit", effect, data)) {
        return false;
    }
    DataReference& mover = effect.Mover;
    if (mover.Name.empty()) {
        return true;
    }
    if (data.MoverData.Exists(mover.Name)) {
        mover.Id = data.MoverData[mover.Name].Id;
    } else {
        // An unknown mover is reported but does not fail the effect; its id stays as it was read.
        Log::Error("Effect {} is referencing a non-exist mover {}", effect.Name, mover.Name);
    }
    return true;
}

bool Resolve(EffectSpawn& effect, const SharedData& data) {
    // The result is held back instead of returned, so that the follow-up effect is also looked up
    // and reported when the unit is wrong. Only the unit decides the result: an unknown follow-up
    // is just logged.
    const bool valid = ResolveUnit(effect.Unit, "unit", effect, data);
    DataReference& followUp = effect.Effect;
    if (followUp.Name.empty()) {
        return valid;
    }
    if (data.EffectData.Exists(followUp.Name)) {
        followUp.Id = data.EffectData.GetEffectId(followUp.Name);
    } else {
        Log::Error("Invalid effect {} referenced by effect {}", followUp.Name, effect.Name);
    }
    return valid;
}

bool Resolve(EffectSwitch& effect, const SharedData& data) {
    bool valid = true;
    // Logs and marks the whole switch as failed without leaving the loop, so one run shows each
    // bad name. Three cases with two unknown names give two log lines and a single false.
    const auto report = [&](std::string_view kind, const DataReference& reference) {
        Log::Error("Invalid {} {} referenced in SwitchEffect {}", kind, reference.Name,
                   effect.Name);
        valid = false;
    };
    for (EffectSwitch::EffectCase& branch : effect.Cases) {
        if (data.EffectData.Exists(branch.Effect.Name)) {
            branch.Effect.Id = data.EffectData.GetEffectId(branch.Effect.Name);
        } else {
            report("effect", branch.Effect);
        }
        // A validator may be left out, but the effect name above is looked up even when it is
        // empty.
        if (branch.Validator.Name.empty()) {
            continue;
        }
        if (data.ValidatorData.Exists(branch.Validator.Name)) {
            branch.Validator.Id = data.ValidatorData.GetValidatorId(branch.Validator.Name);
        } else {
            report("validator", branch.Validator);
        }
    }
    return valid;
}

bool Resolve(EffectSetWaypoints& effect, const SharedData& data) {
    // A lane picked in any other way has no name to look up. `Proto` here is the waypoints message
    // itself, not the whole record.
    if (!effect.Proto.waypoints().has_waypoints_name()) {
        return true;
    }
    DataReference& lane = effect.Waypoints;
    if (!data.WaypointsData.Exists(lane.Name)) {
        Log::Error("Invalid waypoints {} referenced in effect {}", lane.Name, effect.Name);
        return false;
    }
    lane.Id = data.WaypointsData.GetWaypointsId(lane.Name);
    return true;
}

// `problem` has to read on after the word "has": "no search effect" ends the sentence as "has no
// search effect."
void Report(const EffectEnumerateUnitList& effect, std::string_view problem) {
    Log::Error(Platform::LogSubject::Defined(effect.Name, "Effect.json"),
               "Effect Validation Failed: Enumerate unit list effect <{}> has {}.", effect.Name,
               problem);
}

/// One of the two effects that an enumeration cannot do without.
const EffectBase* FindPart(const EffectEnumerateUnitList& effect, std::string_view role,
                           const std::string& name, const EffectData& effects) {
    if (name.empty()) {
        Report(effect, fmt::format("no {} effect", role));
        return nullptr;
    }
    if (!effects.Exists(name)) {
        Report(effect, fmt::format("an invalid {} effect <{}>", role, name));
        return nullptr;
    }
    return effects.GetEffect(name);
}

void Link(EffectEnumerateUnitList& effect, const SharedData& data) {
    const auto& record = effect.Proto.enumerate_unit_list();
    const EffectBase* search = FindPart(effect, "search", record.search_effect(), data.EffectData);
    // The cast gives null both for a missing search effect and for one of another kind. `FindPart`
    // has already reported the first, so the check below reports only the second.
    effect.SearchEffect = dynamic_cast<const EffectAreaSearch*>(search);
    if (search != nullptr && effect.SearchEffect == nullptr) {
        Report(
            effect,
            fmt::format("an invalid search effect <{}>. This effect is not an area search effect",
                        search->Name));
    }
    // Looked up whatever became of the search effect, so one run can report both parts.
    effect.ImpactEffect = FindPart(effect, "impact", record.impact_effet(), data.EffectData);

    const std::string& validator = record.validator();
    if (validator.empty()) {
        return;
    }
    if (data.ValidatorData.Exists(validator)) {
        effect.ValidatorRef =
            DataReference(validator, data.ValidatorData.GetValidatorId(validator));
    } else {
        Report(effect, fmt::format("an invalid validator <{}>", validator));
    }
}

}  // namespace

bool ResolveEffect(EffectBase& effect, const SharedData& data) {
    // The type given to `As` must match the class of its case label, since the label is all that
    // selects it here.
    switch (effect.EffectType()) {
        case EffectType::LaunchMissile: return Resolve(effect.As<EffectLaunchMissile>(), data);
        case EffectType::Spawn: return Resolve(effect.As<EffectSpawn>(), data);
        case EffectType::SpawnTroop:
            return ResolveUnit(effect.As<EffectSpawnTroop>().Unit, "unit", effect, data);
        case EffectType::Morph:
            return ResolveUnit(effect.As<EffectMorph>().TargetEntityRef, "morph target unit",
                               effect, data);
        case EffectType::MorphTroop:
            return ResolveUnit(effect.As<EffectMorphTroop>().TargetEntityRef,
                               "morph troop target unit", effect, data);
        case EffectType::ApplyBehavior:
            return ResolveBehavior(effect.As<EffectApplyBehavior>().PassiveBehavior, effect, data);
        case EffectType::RemoveBehavior:
            return ResolveBehavior(effect.As<EffectRemoveBehavior>().PassiveBehavior, effect, data);
        case EffectType::SwitchEffect: return Resolve(effect.As<EffectSwitch>(), data);
        case EffectType::SetWaypoints: return Resolve(effect.As<EffectSetWaypoints>(), data);
        case EffectType::EnumerateUnitList:
            // `Link` returns nothing, so an enumeration passes even when parts are missing. Code
            // that runs one must expect `SearchEffect` or `ImpactEffect` to be null.
            Link(effect.As<EffectEnumerateUnitList>(), data);
            return true;
        // Kinds without a case pass unchecked. A new kind that refers to other data needs its own
        // case, or its names are never looked up here.
        default: return true;
    }
}

}  // namespace QELM::Engine
