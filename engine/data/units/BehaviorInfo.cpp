/*
 * Turns the names in a behaviour's record into references with ids and checks the rules that
 * depend on them. Effects are resolved first, because the death response check and the morph check
 * both read the resulting ids. The steps run on after a failure, so one call reports the faults of
 * all of them.
 */
#include "engine/data/units/BehaviorInfo.h"

#include "engine/data/SharedData.h"
#include "engine/data/units/DeathResponseCheck.h"

namespace QELM::Engine {

bool BehaviorInfo::Validate(const SharedData& sharedData) {
    bool valid = ResolveEffects(sharedData);
    // An absent or unresolved effect has id 0 and is skipped. The report only logs; its findings
    // do not change the result.
    if (DeathResponseEffect.Id != 0) {
        DeathResponseCheck::Report(sharedData.EffectData,
                                   sharedData.EffectData.GetEffect(DeathResponseEffect.Id));
    }
    valid &= ResolveLists(sharedData);
    valid &= CheckPersistThroughMorph();
    return valid;
}

bool BehaviorInfo::ResolveEffects(const SharedData& sharedData) {
    bool valid = true;
    const auto resolve = [&](std::string_view role, const std::string& name) {
        // An empty name means that the behaviour has no such effect, which is no fault.
        if (name.empty()) {
            return DataReference();
        }
        if (sharedData.EffectData.Exists(name)) {
            return DataReference(name, sharedData.EffectData.GetEffectId(name));
        }
        Log::Error("Invalid {} effect {} on behavior {}", role, name, Name);
        valid = false;
        return DataReference();
    };
    StartEffect = resolve("start", Proto.start_effect());
    PeriodicEffect = resolve("periodicEffect", Proto.periodic_effect());
    ExpireEffect = resolve("expire", Proto.expire_effect());
    RefreshEffect = resolve("refreshEffect", Proto.refresh_effect());
    FinalEffect = resolve("final", Proto.final_effect());
    DamageResponseEffect = resolve("damage response effect", Proto.damage_response().effect());
    DeathResponseEffect = resolve("death response effect", Proto.death_response().effect());
    return valid;
}

bool BehaviorInfo::ResolveLists(const SharedData& sharedData) {
    using Names = google::protobuf::RepeatedPtrField<std::string>;
    bool valid = true;
    const auto resolver = [&](std::string_view kind, const auto& catalog, auto idOf) {
        // `kind` and `idOf` are captured by value because they are parameters of the outer lambda
        // and end with its call. The catalog belongs to `sharedData`, and `valid` is shared by all
        // the resolvers.
        return [&, kind, idOf](const Names& names) {
            References references;
            for (const std::string& name : names) {
                // Unknown names are left out, not kept with id 0: from A, X and B with X unknown,
                // the list becomes A and B, and the result is false.
                if (catalog.Exists(name)) {
                    references.emplace_back(name, (catalog.*idOf)(name));
                } else {
                    Log::Error("Invalid {} name {} used in behavior {}", kind, name, Name);
                    valid = false;
                }
            }
            return references;
        };
    };
    const auto validators =
        resolver("validator", sharedData.ValidatorData, &ValidatorData::GetValidatorId);
    const auto weapons = resolver("weapon", sharedData.WeaponData, &WeaponData::GetWeaponId);
    const auto abilities = resolver("ability", sharedData.AbilityData, &AbilityData::GetAbilityId);

    const auto& modifiers = Proto.modifiers();
    // Each list is assigned anew, which replaces anything put there earlier through the setters.
    m_validatorsRemove = validators(Proto.behavior_validators_remove());
    m_validatorsDisable = validators(Proto.behavior_validators_disable());
    m_disabledWeapons = weapons(modifiers.disabled_weapons());
    m_enabledWeapons = weapons(modifiers.enabled_weapons());
    m_disabledAbilities = abilities(modifiers.disabled_abilities());
    m_enabledAbilities = abilities(modifiers.enabled_abilities());
    m_showAbilities = abilities(modifiers.show_abilities());
    m_hideAbilities = abilities(modifiers.hide_abilities());
    return valid;
}

// A morph takes the behaviour off and puts it on again, which would run these effects anew.
bool BehaviorInfo::CheckPersistThroughMorph() const {
    if (!Proto.persist_through_morph()) {
        return true;
    }
    // The damage and death response effects are not in this list, so they may go with persisting.
    // A name that could not be resolved has id 0 and is not reported a second time here.
    const std::pair<std::string_view, int> effects[] = {
        {"start", StartEffect.Id}, {"periodic", PeriodicEffect.Id}, {"expire", ExpireEffect.Id},
        {"final", FinalEffect.Id}, {"refresh", RefreshEffect.Id},
    };
    bool valid = true;
    for (const auto& [role, id] : effects) {
        if (id != 0) {
            Log::Error(
                "Behavior Data Validation Failed: Behavior with \"Persist Through Morph\" cannot "
                "have {} effect",
                role);
            valid = false;
        }
    }
    return valid;
}

}  // namespace QELM::Engine
