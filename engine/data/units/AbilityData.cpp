/*
 * Builds the ability catalog from the data file and links it to the other catalogs. Load copies
 * the records in name order and numbers the families, while effects and validators are still known
 * by name only. Validate must follow once the other catalogs are filled: it looks up those names,
 * writes the ids into the entries and derives the rally flag from the effect.
 */
#include "engine/data/units/AbilityData.h"

#include "engine/data/SharedData.h"

namespace QELM::Engine {
namespace {

// The references get only their names here. IsRallyAbility keeps its default, since it depends on
// the effect that Check looks up.
AbilityInfo ReadAbility(int id, const std::string& name, const Proto::Ability& record) {
    return {
        .Id = id,
        .Name = name,
        .Type = record.ability_type(),
        .CastType = record.cast_type(),
        .TargetRangeMode = record.target_range_mode(),
        .AbilityFamily = DataReference(record.family()),
        .Priority = record.priority(),
        .EffectRef = DataReference(record.effect()),
        .ValidatorRefs = ToReferences(record.validators()),
        .PrepTime = FP(record.stats().prep_time()),
        .FinishTime = FP(record.stats().finish_time()),
        .Period = FP(record.stats().period()),
        .Range = FP(record.stats().range()),
        .ManaCost = record.cost().mana(),
        .HealthCost = record.cost().health(),
        .GoldCost = record.cost().gold(),
        .MaxCharge = record.stats().max_charge(),
        .UseUnitCostDifference = record.use_unit_cost_difference(),
        .AddToUnitCost = record.add_to_unit_cost(),
        .TargetFilter = UnitFilterExtensions::ToUnitFilter(record.target_filter()),
        .Proto = record,
    };
}

/// The price of a morph at the cost difference is the new type's own gold cost, so a type that
/// leaves it out is built for nothing; a zero that is written is taken as meant.
void WarnOfAFreeBuilding(const AbilityInfo& ability, const std::string& target,
                         const SharedData& data) {
    const UnitInfo* unit = data.UnitTypeData.GetUnitInfo(target);
    // Presence is tested, not the value, which is how a missing cost is told from a written zero.
    // An unknown unit gives no warning here.
    if (unit != nullptr && !unit->Proto.components().unit_value().has_gold_cost()) {
        Log::Slip(
            Platform::LogSubject::Defined(ability.Name, "Ability.json"),
            "Ability Data Warning: Ability <{}> builds <{}> for the difference of their goldCost, "
            "but the unit <{}> of Unit.json has no components.unitValue.goldCost, so it is built "
            "for free.",
            ability.Name, target, target);
    }
}

bool Check(AbilityInfo& ability, const SharedData& data) {
    // An unknown type or cast type is logged but does not make the check fail.
    if (ability.Type == Proto::Ability::NONE_ABILITY_TYPE) {
        Log::Error(Platform::LogSubject::Defined(ability.Name, "Ability.json"),
                   "Ability Data Validation Failed: Unknown Ability Type <{}>", ability.Name);
    }
    if (ability.CastType == Proto::Ability::NONE_CAST_TYPE) {
        Log::Error(Platform::LogSubject::Defined(ability.Name, "Ability.json"),
                   "Ability Data Validation Failed: Unknown Ability Cast Type <{}>", ability.Name);
    }
    const EffectBase* effect = data.EffectData.GetEffect(ability.EffectRef.Name);
    if (effect == nullptr) {
        Log::Error(Platform::LogSubject::Defined(ability.Name, "Ability.json"),
                   "Ability Data Validation Failed:Ability Name <{}>.", ability.Name);
        // The steps below read the effect, so the validators of this ability stay unresolved.
        return false;
    }
    ability.EffectRef.Id = effect->EffectId;
    ability.IsRallyAbility = effect->EffectType() == EffectType::SetRallyPoint;
    // The type test must come before the cast to EffectMorph.
    if (ability.UseUnitCostDifference && effect->EffectType() == EffectType::Morph) {
        WarnOfAFreeBuilding(ability, effect->As<EffectMorph>().TargetEntityRef.Name, data);
    }
    for (DataReference& validator : ability.ValidatorRefs) {
        validator.Id = data.ValidatorData.GetValidatorId(validator.Name);
    }
    return true;
}

}  // namespace

void AbilityData::Load(const Proto::DataFile& file) {
    Reset(file.abilities().size());
    // A protobuf map has no defined iteration order; sorting makes the ids depend on the names
    // alone.
    for (const auto& [name, record] : NameOrder::SortedEntries(file.abilities())) {
        AddNamed(name, std::make_unique<AbilityInfo>(ReadAbility(NextId(), name, record)));
    }
    // Needs the complete list, as a family's number depends on the names of all the others.
    NumberFamilies();
}

void AbilityData::NumberFamilies() {
    // The pointers lead into the abilities owned by the catalog, so nothing may be added or
    // removed until the numbers are written. If two abilities name the family "Dash" and one names
    // "Burn", Burn gets 1 and both Dash references get 2.
    NameMap<std::vector<DataReference*>> families;
    for (const auto& ability : Items()) {
        if (DataReference& family = ability->AbilityFamily; !family.Name.empty()) {
            families[family.Name].push_back(&family);
        }
    }
    int id = 0;
    for (const auto* family : NameOrder::SortedEntries(families)) {
        ++id;
        for (DataReference* member : family->second) {
            member->Id = id;
        }
    }
}

bool AbilityData::Validate(SharedData& sharedData) {
    bool valid = true;
    for (const auto& ability : Items()) {
        // `&=` does not short-circuit, so the abilities after a faulty one are still checked and
        // linked.
        valid &= Check(*ability, sharedData);
    }
    return valid;
}

const AbilityInfo* AbilityData::GetAbility(std::string_view name) const {
    return FindOrReport(name, "Ability", "get ability");
}

int AbilityData::GetAbilityId(std::string_view name) const {
    const AbilityInfo* ability = GetAbility(name);
    return ability != nullptr ? ability->Id : 0;
}

}  // namespace QELM::Engine
