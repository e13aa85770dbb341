/*
 * Translates an event term from its record and later ties it to the catalogs. ReadTerm picks the
 * event type from the oneof member that is set, and for terms with details a Narrow overload
 * copies the one field that narrows the match. At that point references hold only names.
 * ResolveTerm runs afterwards, once the catalogs can be asked, and sets the id of the reference
 * that the term uses. The term keeps a reference to its record, which therefore has to outlive it.
 */
#include "engine/data/actors/ActorTerms.h"

#include "engine/data/SharedData.h"

namespace QELM::Engine {
namespace {

using TermRecord = Proto::ActorTerm;
using Event = ActorEventType;

// The Narrow overloads are chosen by the type of the details, so events that share a details
// message share one overload. Each fills a single field and leaves the others at their initial
// values, which ResolveTerm relies on to tell which catalog to ask.
void Narrow(ActorActionTerm& term, const TermRecord::UnitWeaponTerm& details) {
    term.WeaponRef.Name = details.weapon();
}

void Narrow(ActorActionTerm& term, const TermRecord::UnitAbilityTerm& details) {
    term.AbilityRef.Name = details.ability();
}

void Narrow(ActorActionTerm& term, const TermRecord::UnitTerm& details) {
    term.UnitRef.Name = details.unit_type();
}

// Anything other than SELECTION counts as a preselection.
void Narrow(ActorActionTerm& term, const TermRecord::SelectionTerm& details) {
    term.SelectionType = details.selection_type() == TermRecord::SelectionTerm::SELECTION
                             ? SelectionType::Selection
                             : SelectionType::PreSelection;
}

void Narrow(ActorActionTerm& term, const TermRecord::BehaviorTerm& details) {
    term.BehaviorRef.Name = details.behavior();
}

void Narrow(ActorActionTerm& term, const TermRecord::EffectTerm& details) {
    term.EffectRef.Name = details.effect();
}

void Narrow(ActorActionTerm& term, const TermRecord::AnimationTerm& details) {
    term.ClipId = details.clip();
}

}  // namespace

std::optional<ActorActionTerm> ReadTerm(const Proto::ActorTerm& record) {
    const auto plain = [&](Event type) { return ActorActionTerm(type, record); };
    // The type of `details` is known at compile time for each call, so a term message without a
    // fitting Narrow overload does not compile.
    const auto with = [&](Event type, const auto& details) {
        ActorActionTerm term(type, record);
        Narrow(term, details);
        return term;
    };
    // The switch has no default branch, so a compiler that checks enum switches can point out a
    // term that was added to the schema but not here.
    switch (record.oneof_term_type_case()) {
        case TermRecord::kUnitSpawn: return plain(Event::UnitSpawn);
        case TermRecord::kUnitMorph: return plain(Event::UnitMorph);
        case TermRecord::kUnitStand: return plain(Event::UnitStand);
        case TermRecord::kUnitWalk: return plain(Event::UnitWalk);
        case TermRecord::kUnitDeath: return plain(Event::UnitDeath);
        case TermRecord::kUnitRemove: return plain(Event::UnitRemove);
        case TermRecord::kUnitMoveCommandReceived: return plain(Event::UnitMoveCommandReceived);
        case TermRecord::kUnitAttackCommandReceived: return plain(Event::UnitAttackCommandReceived);
        case TermRecord::kActorCreate: return plain(Event::ActorCreate);
        case TermRecord::kActorDestroy: return plain(Event::ActorDestroy);
        case TermRecord::kActorOrphan: return plain(Event::ActorOrphan);
        case TermRecord::kOnTimer: return plain(Event::OnTimer);
        case TermRecord::kOnCustomEvent: return plain(Event::OnCustomEvent);
        case TermRecord::kUnitWeaponStart:
            return with(Event::UnitWeaponStart, record.unit_weapon_start());
        case TermRecord::kUnitWeaponStop:
            return with(Event::UnitWeaponStop, record.unit_weapon_stop());
        case TermRecord::kUnitWeaponDamagePoint:
            return with(Event::UnitWeaponDamagePoint, record.unit_weapon_damage_point());
        case TermRecord::kUnitAbilityStart:
            return with(Event::UnitAbilityStart, record.unit_ability_start());
        case TermRecord::kUnitAbilityStop:
            return with(Event::UnitAbilityStop, record.unit_ability_stop());
        case TermRecord::kUnitAbilityTargetingOn:
            return with(Event::UnitAbilityTargetingOn, record.unit_ability_targeting_on());
        case TermRecord::kUnitAbilityTargetingOff:
            return with(Event::UnitAbilityTargetingOff, record.unit_ability_targeting_off());
        case TermRecord::kUnitChildrenSelectionOn:
            return with(Event::UnitChildrenSelectionOn, record.unit_children_selection_on());
        case TermRecord::kUnitChildrenSelectionOff:
            return with(Event::UnitChildrenSelectionOff, record.unit_children_selection_off());
        case TermRecord::kSelectionOn: return with(Event::SelectionOn, record.selection_on());
        case TermRecord::kSelectionOff: return with(Event::SelectionOff, record.selection_off());
        case TermRecord::kBehaviorOn: return with(Event::BehaviorOn, record.behavior_on());
        case TermRecord::kBehaviorOff: return with(Event::BehaviorOff, record.behavior_off());
        case TermRecord::kPersistentEffectOn:
            return with(Event::PersistentEffectOn, record.persistent_effect_on());
        case TermRecord::kPersistentEffectOff:
            return with(Event::PersistentEffectOff, record.persistent_effect_off());
        case TermRecord::kAnimationFinish:
            return with(Event::AnimationFinish, record.animation_finish());
        // A record with no term set gives nothing, and the event compiler then drops the event and
        // logs it.
        case TermRecord::ONEOF_TERM_TYPE_NOT_SET: break;
    }
    return std::nullopt;
}

// Returns false after logging a name that its catalog does not have; the reference's id is then
// left alone. At most one of the references carries a name, so the first branch that applies
// settles the result.
bool ResolveTerm(ActorActionTerm& term, std::string_view actorName, const SharedData& data) {
    const auto resolve = [&](DataReference& reference, std::string_view kind,
                             const GameData& catalog, auto idOf) {
        // This test has to come before idOf, since the unit lookup below dereferences the pointer
        // it gets, and that pointer is null for an unknown unit. Taking the catalog as its
        // GameData base lets one lambda serve all kinds, while idOf supplies the lookup that
        // differs between them.
        if (!catalog.Exists(reference.Name)) {
            Log::Error("Actor validation failed for {} with invalid {} name {}", actorName, kind,
                       reference.Name);
            return false;
        }
        reference.Id = idOf(reference.Name);
        return true;
    };

    // Effect and behaviour terms must name one. The others match any when they name none.
    if (term.EventType == Event::PersistentEffectOn ||
        term.EventType == Event::PersistentEffectOff) {
        term.EffectRef.Id = data.EffectData.GetEffectId(term.EffectRef.Name);
        return true;
    }
    // Chosen by event type and not by whether a name is present, so a behavior term with an empty
    // name is looked up too, instead of passing as one that matches any behavior.
    if (term.EventType == Event::BehaviorOn || term.EventType == Event::BehaviorOff) {
        return resolve(term.BehaviorRef, "behavior", data.BehaviorData,
                       [&](const auto& name) { return data.BehaviorData.GetBehavior(name).Id; });
    }
    // From here on the name decides. A UnitWeaponStart term that names a weapon gets that weapon's
    // id, while one with an empty name skips the lookups and reaches the end as valid.
    if (!term.WeaponRef.Name.empty()) {
        return resolve(term.WeaponRef, "weapon", data.WeaponData,
                       [&](const auto& name) { return data.WeaponData.GetWeaponId(name); });
    }
    if (!term.AbilityRef.Name.empty()) {
        return resolve(term.AbilityRef, "ability", data.AbilityData,
                       [&](const auto& name) { return data.AbilityData.GetAbilityId(name); });
    }
    if (!term.UnitRef.Name.empty()) {
        return resolve(term.UnitRef, "unit", data.UnitTypeData,
                       [&](const auto& name) { return data.UnitTypeData.GetUnitInfo(name)->Id; });
    }
    // Terms with nothing to look up end here: the plain ones, those with a selection type or a
    // clip number, and those that leave the weapon, ability or unit open.
    return true;
}

}  // namespace QELM::Engine
