/*
 * Fills the catalog of unit types and later ties each type's references to the other catalogs.
 * Load hands out ids in name order and needs nothing but the data file. Validate looks up
 * abilities, weapons and behaviours by name and stores their ids in the units, so those catalogs
 * have to be loaded first.
 */
#include "engine/data/units/UnitTypeData.h"

#include "engine/data/SharedData.h"

namespace QELM::Engine {
namespace {

// An id of 0 counts as not found, but is stored all the same.
bool Resolve(DataReference& reference, int id, std::string_view kind, const UnitInfo& unit) {
    reference.Id = id;
    if (id == 0) {
        Log::Error(
            Platform::LogSubject::Used(reference.Name),
            "Unit Data Validation Failed. Invalid {} reference <{}>. Unit name <{}>. Id <{}>", kind,
            reference.Name, unit.Name, unit.Id);
    }
    return id != 0;
}

bool ResolveAbility(DataReference& ability, const UnitInfo& unit, const AbilityData& abilities) {
    return Resolve(ability, abilities.GetAbilityId(ability.Name), "ability", unit);
}

bool ResolveBehavior(DataReference& behavior, const UnitInfo& unit, const BehaviorData& behaviors) {
    // Tested first so that an unknown name never reaches GetBehavior; the reference then keeps the
    // id it had.
    if (!behaviors.Exists(behavior.Name)) {
        Log::Error(Platform::LogSubject::Used(behavior.Name),
                   "Invalid behavior reference <{}>. Unit name <{}>.", behavior.Name, unit.Name);
        return false;
    }
    behavior.Id = behaviors.GetBehavior(behavior.Name).Id;
    return true;
}

bool ResolveReferences(UnitInfo& unit, const SharedData& data) {
    UnitInfo::UnitReference& references = unit.Reference;
    // The start ability is optional, so an empty name skips the lookup. An empty name in one of
    // the lists below is looked up like any other.
    bool valid = references.OnStartAbility.Name.empty() ||
                 ResolveAbility(references.OnStartAbility, unit, data.AbilityData);
    for (DataReference& ability : references.AbilityList) {
        // Unlike "&&", "&=" still runs the lookup once `valid` is false, so one pass goes through
        // every reference and logs each bad one.
        valid &= ResolveAbility(ability, unit, data.AbilityData);
    }
    for (DataReference& weapon : references.WeaponList) {
        valid &= Resolve(weapon, data.WeaponData.GetWeaponId(weapon.Name), "weapon", unit);
    }
    for (DataReference& behavior : references.BehaviorList) {
        valid &= ResolveBehavior(behavior, unit, data.BehaviorData);
    }
    return valid;
}

}  // namespace

void UnitTypeData::Load(const Proto::DataFile& file) {
    Reset(file.units().size());
    for (const auto& [name, record] : NameOrder::SortedEntries(file.units())) {
        AddNamed(name, std::make_unique<UnitInfo>(NextId(), name, record));
    }
}

bool UnitTypeData::Validate(SharedData& sharedData) {
    bool valid = true;
    for (const auto& unit : Items()) {
        valid &= ResolveReferences(*unit, sharedData);
    }
    return valid;
}

bool UnitTypeData::UnitHasComponent(std::type_index type, std::string_view unitName) const {
    const UnitInfo* unit = FindOrReport(unitName, "Unit Type", "get unit component");
    return unit != nullptr && unit->HasComponent(type);
}

}  // namespace QELM::Engine
