#include "engine/data/actors/ActorTerms.h"

#include "engine/data/SharedData.h"

namespace QELM::Engine {
namespace {

using Record = Proto::ActorTerm;
using Event = ActorEventType;

void Narrow(ActorActionTerm& term, const Record::UnitWeaponTerm& details) {
    term.WeaponRef.Name = details.weapon();
}

void Narrow(ActorActionTerm& term, const Record::UnitAbilityTerm& details) {
    term.AbilityRef.Name = details.ability();
}

void Narrow(ActorActionTerm& term, const Record::UnitTerm& details) {
    term.UnitRef.Name = details.unit_type();
}

void Narrow(ActorActionTerm& term, const Record::SelectionTerm& details) {
    term.SelectionType = details.selection_type() == Record::SelectionTerm::SELECTION
                             ? SelectionType::Selection
                             : SelectionType::PreSelection;
}

void Narrow(ActorActionTerm& term, const Record::BehaviorTerm& details) {
    term.BehaviorRef.Name = details.behavior();
}

void Narrow(ActorActionTerm& term, const Record::EffectTerm& details) {
    term.EffectRef.Name = details.effect();
}

void Narrow(ActorActionTerm& term, const Record::AnimationTerm& details) {
    term.ClipId = details.clip();
}

}  // namespace

std::optional<ActorActionTerm> ReadTerm(const Proto::ActorTerm& record) {
    const auto plain = [&](Event type) { return ActorActionTerm(type, record); };
    const auto with = [&](Event type, const auto& details) {
        ActorActionTerm term(type, record);
        Narrow(term, details);
        return term;
    };
    switch (record.oneof_term_type_case()) {
        case Record::kUnitSpawn: return plain(Event::UnitSpawn);
        case Record::kUnitMorph: return plain(Event::UnitMorph);
        case Record::kUnitStand: return plain(Event::UnitStand);
        case Record::kUnitWalk: return plain(Event::UnitWalk);
        case Record::kUnitDeath: return plain(Event::UnitDeath);
        case Record::kUnitRemove: return plain(Event::UnitRemove);
        case Record::kUnitMoveCommandReceived: return plain(Event::UnitMoveCommandReceived);
        case Record::kUnitAttackCommandReceived: return plain(Event::UnitAttackCommandReceived);
        case Record::kActorCreate: return plain(Event::ActorCreate);
        case Record::kActorDestroy: return plain(Event::ActorDestroy);
        case Record::kActorOrphan: return plain(Event::ActorOrphan);
        case Record::kOnTimer: return plain(Event::OnTimer);
        case Record::kOnCustomEvent: return plain(Event::OnCustomEvent);
        case Record::kUnitWeaponStart:
            return with(Event::UnitWeaponStart, record.unit_weapon_start());
        case Record::kUnitWeaponStop: return with(Event::UnitWeaponStop, record.unit_weapon_stop());
        case Record::kUnitWeaponDamagePoint:
            return with(Event::UnitWeaponDamagePoint, record.unit_weapon_damage_point());
        case Record::kUnitAbilityStart:
            return with(Event::UnitAbilityStart, record.unit_ability_start());
        case Record::kUnitAbilityStop:
            return with(Event::UnitAbilityStop, record.unit_ability_stop());
        case Record::kUnitAbilityTargetingOn:
            return with(Event::UnitAbilityTargetingOn, record.unit_ability_targeting_on());
        case Record::kUnitAbilityTargetingOff:
            return with(Event::UnitAbilityTargetingOff, record.unit_ability_targeting_off());
        case Record::kUnitChildrenSelectionOn:
            return with(Event::UnitChildrenSelectionOn, record.unit_children_selection_on());
        case Record::kUnitChildrenSelectionOff:
            return with(Event::UnitChildrenSelectionOff, record.unit_children_selection_off());
        case Record::kSelectionOn: return with(Event::SelectionOn, record.selection_on());
        case Record::kSelectionOff: return with(Event::SelectionOff, record.selection_off());
        case Record::kBehaviorOn: return with(Event::BehaviorOn, record.behavior_on());
        case Record::kBehaviorOff: return with(Event::BehaviorOff, record.behavior_off());
        case Record::kPersistentEffectOn:
            return with(Event::PersistentEffectOn, record.persistent_effect_on());
        case Record::kPersistentEffectOff:
            return with(Event::PersistentEffectOff, record.persistent_effect_off());
        case Record::kAnimationFinish:
            return with(Event::AnimationFinish, record.animation_finish());
        case Record::ONEOF_TERM_TYPE_NOT_SET: break;
    }
    return std::nullopt;
}

bool ResolveTerm(ActorActionTerm& term, std::string_view actorName, const SharedData& data) {
    const auto resolve = [&](DataReference& reference, std::string_view kind,
                             const GameData& catalog, auto idOf) {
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
    if (term.EventType == Event::BehaviorOn || term.EventType == Event::BehaviorOff) {
        return resolve(term.BehaviorRef, "behavior", data.BehaviorData,
                       [&](const auto& name) { return data.BehaviorData.GetBehavior(name).Id; });
    }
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
    return true;
}

}  // namespace QELM::Engine
