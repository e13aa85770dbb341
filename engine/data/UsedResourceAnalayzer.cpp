/*
 * Finds what a level can come to use by following references by name, starting from the initial
 * units, the waves and the settings. Units lead to weapons, abilities and behaviours, those lead
 * to effects, and effects lead back to units, behaviours and further effects. The sets of visited
 * names end these cycles and are also most of the result. Actors are followed only after that walk
 * is complete, because whether some of them are used depends on which weapons, abilities,
 * behaviours and effects it reached. An unknown name is logged and the walk goes on.
 */
#include "engine/data/UsedResourceAnalayzer.h"

#include <algorithm>

#include "engine/common/Jcast.h"
#include "schema/records/JsonForm.h"

namespace QELM::Engine {
namespace {

using Analyzer = SharedData::UsedResourceAnalayzer;

/// Records the name, and says whether there is anything new behind it.
bool FirstVisit(SharedData::NameSet& analyzed, const std::string& name) {
    // The name is inserted before its references are followed, which is what ends a cycle: if
    // effect A leads to B and B back to A, the second visit to A returns false. An empty name also
    // gives false, so callers can pass unset references without a test.
    return analyzed.insert(name).second && !name.empty();
}

// A `Create` action without a target creates the actor that holds it. One with a target creates
// another actor, which `AnalyzeVisibleActor` follows.
bool CreatesItsOwnActor(const ActorActionItem& item) {
    return std::ranges::any_of(item.Actions, [](const ActorAction& action) {
        return action.Type == ActorActionType::Create && action.Target.empty();
    });
}

}  // namespace

Analyzer::Result Analyzer::Analyze(const SharedData& data) {
    Analyzer analyzer(data);
    // These three passes fill the sets of units, weapons, abilities, behaviours and effects.
    // Nothing after them adds to those sets, so the actor passes below may rely on them and may
    // come in any order among themselves.
    analyzer.AnalyzeInitialUnits();
    analyzer.AnalyzeWaves();
    analyzer.AnalyzeSettings();
    // A unit's actor has the unit's name. One that is missing is the unit's fault, most often a
    // new unit whose maker did not know that it needs one, so the line is about the unit.
    for (const std::string& unit : analyzer.m_analyzedUnits) {
        if (data.ActorData.Exists(std::string_view(unit))) {
            // This is safe inside a loop over the units, since following an actor adds only to the
            // actors and the resources.
            analyzer.AnalyzeActor(unit);
        } else {
            Log::Error(Platform::LogSubject::Defined(unit, "Unit.json"),
                       "Unit <{}> has no actor: a unit is drawn by the actor of its own name, and "
                       "no Actor.json of the level's modules has one.",
                       unit);
        }
    }
    analyzer.AnalyzeActionActors();
    for (const auto& actor : data.ActorData.GetAllActors()) {
        // Model actors that no unit, action actor or other actor leads to can still appear by
        // creating themselves on an event, so they are tested one by one.
        if (actor->ActorType == ActorType::ModelActor) {
            analyzer.AnalyzeSelfCreatingActor(*actor);
        }
    }
    // The analyzer is local and finished, so its sets are moved out instead of copied. The order
    // must match the fields of `Result`.
    return {std::move(analyzer.m_usedResources), std::move(analyzer.m_analyzedUnits),
            std::move(analyzer.m_analyzedEffects), std::move(analyzer.m_analyzedBehaviors)};
}

void Analyzer::AnalyzeInitialUnits() {
    const auto& document = m_data.GameEntityJsonData;
    const Platform::Json* list =
        document ? Platform::FindMember(*document, "GameEntityList") : nullptr;
    // A level without the document, without the list, or with something other than an array there
    // has no initial units, and that is not reported.
    if (list == nullptr || !list->is_array()) {
        return;
    }
    for (const Platform::Json& entry : *list) {
        if (const Platform::Json* name = Platform::FindMember(entry, "UnitName")) {
            AnalyzeUnit(Jcast::String(*name));
        }
    }
}

void Analyzer::AnalyzeWaves() {
    for (const auto& wave : m_data.SpawnWaveData.Items()) {
        for (const SubWave& subWave : wave->SubWaves) {
            // An unresolved group has id 0, which is a group without units.
            const auto& group = m_data.SpawnGroupPatternData.GetGroup(subWave.GroupRef.Id);
            for (const SpawnGroupUnit& member : group.Pattern) {
                // Groups may recur across waves. A unit that was met before costs one set lookup,
                // so repeated groups need no special care.
                AnalyzeUnit(member.UnitRef.Name);
            }
        }
    }
}

void Analyzer::AnalyzeSettings() {
    // Without trigger settings this is an empty message, so the loops over its lists run zero
    // times. It is a named copy because those loops refer into it.
    const auto triggers = m_data.TriggerSettings.value_or(Proto::TriggerSettings());
    for (const std::string& unit : triggers.used_units()) {
        AnalyzeUnit(unit);
    }
    if (const auto& game = m_data.InGameSettings) {
        // Heroes are chosen outside the waves and the initial units, so the settings are where the
        // walk learns of them. An empty name is ignored.
        AnalyzeUnit(game->default_hero());
        for (const std::string& hero : game->extra_heros()) {
            AnalyzeUnit(hero);
        }
    }
    for (const std::string& effect : triggers.used_effects()) {
        AnalyzeEffect(effect);
    }
    for (const std::string& behavior : triggers.used_behaviors()) {
        AnalyzeBehavior(behavior);
    }
}

void Analyzer::AnalyzeActionActors() {
    for (const auto& actor : m_data.ActorData.GetAllActors()) {
        // An action actor is used when its effect was reached. This must run after the effects are
        // complete, or an actor whose effect is found later would be missed.
        if (actor->ActorType == ActorType::ActionActor &&
            m_analyzedEffects.contains(actor->ActionActorEffect.Name)) {
            AnalyzeActor(actor->ActorName);
        }
    }
}

void Analyzer::AnalyzeSelfCreatingActor(const ActorInfo& actor) {
    for (const ActorActionItem& item : actor.ActionItems) {
        if (!CreatesItsOwnActor(item)) {
            continue;
        }
        // There are three outcomes. True settles the matter and ends the search, false moves on to
        // the next item, and no value means that the event cannot be judged from the sets.
        const std::optional<bool> canOccur = CanOccur(item.Term);
        if (!canOccur.has_value()) {
            Log::Error("Unable to determine whether actor {} is used or not: {}", actor.ActorName,
                       Records::ToJson(actor.Proto));
            // In doubt the actor counts as used, since an extra resource does less harm than a
            // missing one. The loop goes on, so each further item that cannot be judged is logged
            // as well, while the repeated visit to the actor does nothing.
            AnalyzeActor(actor.ActorName);
        } else if (*canOccur) {
            AnalyzeActor(actor.ActorName);
            return;
        }
    }
}

std::optional<bool> Analyzer::CanOccur(const ActorActionTerm& term) const {
    // An event can occur only if the thing that raises it was reached. For example, a weapon start
    // term naming weapon W gives true when some reached unit carries W, and false otherwise. Both
    // ends of a pair, such as on and off, get the same answer.
    switch (term.EventType) {
        case ActorEventType::UnitWeaponStart:
        case ActorEventType::UnitWeaponStop:
        case ActorEventType::UnitWeaponDamagePoint:
            return m_analyzedWeapons.contains(term.WeaponRef.Name);
        case ActorEventType::UnitAbilityStart:
        case ActorEventType::UnitAbilityStop:
        case ActorEventType::UnitAbilityTargetingOn:
        case ActorEventType::UnitAbilityTargetingOff:
            return m_analyzedAbilities.contains(term.AbilityRef.Name);
        case ActorEventType::BehaviorOn:
        case ActorEventType::BehaviorOff:
            return m_analyzedBehaviors.contains(term.BehaviorRef.Name);
        case ActorEventType::PersistentEffectOn:
        case ActorEventType::PersistentEffectOff:
            return m_analyzedEffects.contains(term.EffectRef.Name);
        // Nothing in the visited sets decides the other events, so the caller has to choose. An
        // event type added to the enumeration ends up here until it gets a case.
        default: return std::nullopt;
    }
}

void Analyzer::AnalyzeUnit(const std::string& name) {
    if (!FirstVisit(m_analyzedUnits, name)) {
        return;
    }
    const UnitInfo* unit = m_data.UnitTypeData.GetUnitInfo(name);
    if (unit == nullptr) {
        // The name stays in the visited set, so a missing unit is reported here once, however many
        // references lead to it. `Analyze` still checks it for an actor.
        Log::Error("Cannot find referenced unit: {}", name);
        return;
    }
    const UnitInfo::UnitReference& references = unit->Reference;
    for (const DataReference& weapon : references.WeaponList) {
        AnalyzeWeapon(weapon.Name);
    }
    for (const DataReference& ability : references.AbilityList) {
        AnalyzeAbility(ability.Name);
    }
    for (const DataReference& behavior : references.BehaviorList) {
        AnalyzeBehavior(behavior.Name);
    }
    if (!references.OnStartAbility.Name.empty()) {
        AnalyzeAbility(references.OnStartAbility.Name);
    }
}

void Analyzer::AnalyzeWeapon(const std::string& name) {
    if (!FirstVisit(m_analyzedWeapons, name)) {
        return;
    }
    const WeaponInfo* weapon = m_data.WeaponData.GetWeaponInfo(name);
    if (weapon == nullptr) {
        Log::Error("Cannot find referenced weapon {}", name);
        return;
    }
    AnalyzeEffect(weapon->EffectRef.Name);
    // The critical effect is optional, and the normal effect is followed whether or not there is
    // one.
    if (!weapon->CriticalEffectRef.Name.empty()) {
        AnalyzeEffect(weapon->CriticalEffectRef.Name);
    }
}

void Analyzer::AnalyzeAbility(const std::string& name) {
    if (!FirstVisit(m_analyzedAbilities, name)) {
        return;
    }
    if (const AbilityInfo* ability = m_data.AbilityData.GetAbility(name)) {
        AnalyzeEffect(ability->EffectRef.Name);
    } else {
        Log::Error("Cannot find referenced ability {}", name);
    }
}

void Analyzer::AnalyzeBehavior(const std::string& name) {
    if (!FirstVisit(m_analyzedBehaviors, name)) {
        return;
    }
    // `GetBehavior` returns a reference, which leaves no null to test, so existence is checked
    // first.
    if (!m_data.BehaviorData.Exists(name)) {
        Log::Error("Cannot find referenced behavior {}", name);
        return;
    }
    const BehaviorInfo& behavior = m_data.BehaviorData.GetBehavior(name);
    // Every effect slot of the behaviour counts, whatever its chance of firing. Slots that are not
    // set have an empty name and stop at `FirstVisit`.
    for (const DataReference* effect :
         {&behavior.StartEffect, &behavior.FinalEffect, &behavior.RefreshEffect,
          &behavior.ExpireEffect, &behavior.PeriodicEffect, &behavior.DamageResponseEffect,
          &behavior.DeathResponseEffect}) {
        AnalyzeEffect(effect->Name);
    }
}

void Analyzer::AnalyzeEffect(const std::string& name) {
    if (!FirstVisit(m_analyzedEffects, name)) {
        return;
    }
    if (const EffectBase* effect = m_data.EffectData.GetEffect(name)) {
        // The effect is already marked as visited here, so an effect that leads to itself does not
        // recurse without end.
        FollowReferences(*effect);
    } else {
        Log::Error("Cannot find referenced effect {}", name);
    }
}

void Analyzer::AnalyzeEffect(const EffectBase* effect) {
    // A null link becomes an empty name, which `FirstVisit` turns away, so `FollowReferences` can
    // pass optional links untested. Other links go through their name, and so through the same
    // visited set as references by name.
    AnalyzeEffect(effect != nullptr ? effect->Name : std::string());
}

void Analyzer::FollowReferences(const EffectBase& effect) {
    const auto follow = [&](const std::vector<const EffectBase*>& links) {
        for (const EffectBase* link : links) {
            AnalyzeEffect(link);
        }
    };
    // Only the links named in a type's branch are followed. When an effect type gains a reference,
    // its branch must follow it too, or what lies behind it is taken for unused.
    switch (effect.EffectType()) {
        case EffectType::Set: follow(effect.As<EffectSet>().EffectList); return;
        case EffectType::LaunchMissile: {
            const auto& missile = effect.As<EffectLaunchMissile>();
            // A missile is a unit like any other here: its behaviours, abilities and weapons are
            // followed, and `Analyze` expects an actor of its name.
            AnalyzeUnit(missile.MissileUnit.Name);
            follow({missile.StartEffect, missile.FinalEffect, missile.MissileEffect});
            return;
        }
        case EffectType::AreaSearch:
            follow({effect.FinalEffect, effect.As<EffectAreaSearch>().MissingEffect});
            return;
        case EffectType::Persistent:
            follow({effect.As<EffectPersistent>().StartEffect, effect.FinalEffect});
            follow(effect.As<EffectPersistent>().PeriodicEffects);
            return;
        case EffectType::Spawn:
            AnalyzeUnit(effect.As<EffectSpawn>().Unit.Name);
            AnalyzeEffect(effect.As<EffectSpawn>().Effect.Name);
            return;
        case EffectType::SpawnTroop: AnalyzeUnit(effect.As<EffectSpawnTroop>().Unit.Name); return;
        case EffectType::Morph: AnalyzeUnit(effect.As<EffectMorph>().TargetEntityRef.Name); return;
        case EffectType::MorphTroop:
            AnalyzeUnit(effect.As<EffectMorphTroop>().TargetEntityRef.Name);
            return;
        case EffectType::ApplyBehavior:
            AnalyzeBehavior(effect.As<EffectApplyBehavior>().PassiveBehavior.Name);
            return;
        case EffectType::RemoveBehavior:
            AnalyzeBehavior(effect.As<EffectRemoveBehavior>().PassiveBehavior.Name);
            return;
        case EffectType::SwitchEffect:
            // Which case applies is known only during play, so all the branches are followed.
            for (const EffectSwitch::EffectCase& branch : effect.As<EffectSwitch>().Cases) {
                AnalyzeEffect(branch.Effect.Name);
            }
            return;
        case EffectType::EnumerateUnitList: {
            const auto& enumeration = effect.As<EffectEnumerateUnitList>();
            follow({enumeration.SearchEffect, enumeration.ImpactEffect});
            return;
        }
        // These types lead to nothing that the walk has to follow. They are listed, not left to a
        // default, so that a type without a case reaches the error below and is not silently
        // passed over.
        case EffectType::Damage:
        case EffectType::Kill:
        case EffectType::ApplyTag:
        case EffectType::RemoveTag:
        case EffectType::SetWaypoints:
        case EffectType::Disengage:
        case EffectType::Sell:
        case EffectType::Heal:
        case EffectType::AddGold:
        case EffectType::Teleport:
        case EffectType::TeleportAlongWaypoint:
        case EffectType::SetRallyPoint:
        case EffectType::SetBounty:
        case EffectType::ModifyUnitProperty:
        case EffectType::Remove:
        case EffectType::Stop: return;
        case EffectType::None: break;
    }
    Log::Error("Unhandled effect type <{}> of effect <{}>.", NameOf(effect.EffectType()),
               effect.Name);
}

void Analyzer::AnalyzeActor(const std::string& name) {
    if (!FirstVisit(m_analyzedActors, name)) {
        return;
    }
    const ActorInfo* actor = m_data.ActorData.GetActorInfo(name);
    if (actor == nullptr) {
        Log::Error("Cannot find referenced actor: {}", name);
    } else if (actor->ActorType == ActorType::ActionActor) {
        // An action actor adds only the models it launches or shows. A resource of its own is not
        // recorded.
        AnalyzeModelsOf(*actor);
    } else {
        AnalyzeVisibleActor(*actor);
    }
}

void Analyzer::AnalyzeVisibleActor(const ActorInfo& actor) {
    const auto add = [&](const ActorResource& resource) {
        // The index creates the type's entry at its first resource, so a type without any has no
        // entry. The set drops duplicates.
        m_usedResources[resource.ResourceType].insert(resource.Name);
    };
    if (actor.ActorResource) {
        add(*actor.ActorResource);
    }
    std::ranges::for_each(actor.AdditionalResources, add);
    for (const ActorActionItem& item : actor.ActionItems) {
        for (const ActorAction& action : item.Actions) {
            if (action.Type == ActorActionType::Create) {
                // The item's term is not examined, so an actor that might be created counts as
                // used. An empty target means this actor itself, which is already visited, and
                // actors that create each other stop for the same reason.
                AnalyzeActor(action.Target);
            }
        }
    }
}

void Analyzer::AnalyzeModelsOf(const ActorInfo& actionActor) {
    // An action actor need not have all three models; the names left empty are skipped.
    AnalyzeActor(actionActor.ActionActorLaunchModel.Name);
    AnalyzeActor(actionActor.ActionActorImpactModel.Name);
    AnalyzeActor(actionActor.ActionActorBeamModel.Name);
    // The additional models are read straight from the record, where they are plain names.
    for (const auto& extra : actionActor.Proto.action_actor().additional_models()) {
        AnalyzeActor(extra.launch_model());
        AnalyzeActor(extra.impact_model());
        AnalyzeActor(extra.beam_model());
    }
}

}  // namespace QELM::Engine
