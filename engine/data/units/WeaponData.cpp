/*
 * Loads the weapons from their records, then checks and corrects them against the effect and
 * validator catalogs, which have to be loaded by then. Load reads each weapon with its references
 * as bare names. Validate resolves those to ids, brings the critical chance into range and drops
 * unknown validators, changing the catalog's own entries. The lookups by name at the end return
 * null or 0 for an unknown weapon.
 */
#include "engine/data/units/WeaponData.h"

#include <algorithm>

#include "engine/data/SharedData.h"

namespace QELM::Engine {
namespace {

// The initialisers must follow the order of WeaponInfo's members, as C++ requires of designated
// ones. Nothing is validated here, so the critical chance may still lie outside 0..1.
WeaponInfo ReadWeapon(int id, const std::string& name, const Proto::Weapon& record) {
    return {
        .Name = name,
        .Id = id,
        .EffectRef = DataReference(record.effect_name()),
        .Stats = WeaponStats::FromProto(record.stats()),
        .CriticalEffectRef = DataReference(record.critical_effect()),
        .IndependentTargetAcquisition = record.independent_target_acquisition(),
        .IndependentPreAndBackSwing = record.independent_pre_and_back_swing(),
        .CanFireWhileMoving = record.can_fire_while_moving(),
        .CriticalChance = FP(record.critical_chance()),
        .TargetFilter = UnitFilterExtensions::ToUnitFilter(record.target_filter()),
        .Validators = ToReferences(record.validators()),
        .DistanceCheckMode = record.distance_check_mode(),
        .DistanceExtendMode = record.distance_extend_mode(),
        .Disabled = record.disabled(),
    };
}

/// Logs a `problem` of the weapon itself, or of the record that it names when `used` is given.
void Report(const WeaponInfo& weapon, std::string_view problem, std::string_view used = {}) {
    Log::Error(used.empty() ? Platform::LogSubject::Defined(weapon.Name, "Weapon.json")
                            : Platform::LogSubject::Used(used),
               "Weapon Data Validation Failed. {} Weapon name <{}>. Id <{}>", problem, weapon.Name,
               weapon.Id);
}

void CheckCriticalHits(WeaponInfo& weapon, const EffectData& effects) {
    if (weapon.CriticalEffectRef.Name.empty()) {
        // With no effect to apply, a chance of 0.25 is reported and becomes 0, while a chance of 0
        // passes quietly.
        if (weapon.CriticalChance != FP(0)) {
            Report(weapon,
                   "Weapon has no critical effect defined but has a non-zero critical chance.");
            weapon.CriticalChance = FP(0);
        }
        return;
    }
    weapon.CriticalEffectRef.Id = effects.GetEffectId(weapon.CriticalEffectRef.Name);
    // A chance of 1.5 becomes 1, and -0.2 becomes 0. Comparing the result with the stored value
    // limits the report to weapons that the clamp changes.
    const FP clamped = std::clamp(weapon.CriticalChance, FP(0), FP(1));
    if (clamped != weapon.CriticalChance) {
        Report(weapon,
               "Weapon has a critical chance that are not in range [0, 1]. Value will be clamped.");
        weapon.CriticalChance = clamped;
    }
}

void ResolveValidators(WeaponInfo& weapon, const ValidatorData& validators) {
    for (DataReference& validator : weapon.Validators) {
        if (validators.Exists(validator.Name)) {
            validator.Id = validators.GetValidatorId(validator.Name);
        } else {
            Report(weapon, fmt::format("Weapon has an invalid validator <{}>.", validator.Name),
                   validator.Name);
        }
    }
    // Relies on an unresolved reference having id 0. Erasing waits until the loop is done, as it
    // would invalidate the loop's iterators.
    std::erase_if(weapon.Validators, [](const DataReference& entry) { return entry.Id == 0; });
}

void Check(WeaponInfo& weapon, const SharedData& data) {
    weapon.EffectRef.Id = data.EffectData.GetEffectId(weapon.EffectRef.Name);
    CheckCriticalHits(weapon, data.EffectData);
    // This is only reported, and both ranges stay as they are. Equal ranges pass.
    if (weapon.Stats.Range < weapon.Stats.MinimalRange) {
        Report(weapon, "Weapon range must be greater or equal than minimal range.");
    }
    ResolveValidators(weapon, data.ValidatorData);
}

}  // namespace

WeaponStats WeaponStats::FromProto(const Proto::WeaponStats& record) {
    return {
        .PreSwing = FP(record.pre_swing()),
        .BackSwing = FP(record.back_swing()),
        .Period = FP(record.period()),
        .Range = FP(record.range()),
        .MinimalRange = FP(record.minimal_range()),
        .ScanRange = FP(record.scan_range()),
    };
}

void WeaponData::Load(const Proto::DataFile& file) {
    Reset(file.weapons().size());
    for (const auto& [name, record] : NameOrder::SortedEntries(file.weapons())) {
        AddNamed(name, std::make_unique<WeaponInfo>(ReadWeapon(NextId(), name, record)));
    }
}

bool WeaponData::Validate(SharedData& sharedData) {
    bool valid = true;
    for (const auto& weapon : Items()) {
        // A throw from Check ends the checks of this weapon only, and is the one thing that makes
        // the result false. Problems that Check reports itself, such as a chance out of range,
        // leave it true.
        if (!Log::Guard([&] { Check(*weapon, sharedData); })) {
            Report(*weapon, "Invalid effect reference.");
            valid = false;
        }
    }
    return valid;
}

const WeaponInfo* WeaponData::GetWeaponInfo(std::string_view weaponName) const {
    return FindOrReport(weaponName, "Weapon", "get weapon info");
}

const WeaponStats* WeaponData::GetWeaponStats(std::string_view weaponName) const {
    const WeaponInfo* weapon = GetWeaponInfo(weaponName);
    return weapon != nullptr ? &weapon->Stats : nullptr;
}

// 0 is also the id of the default weapon, so passing the result for an unknown name to
// GetWeaponInfo(int) gives that entry, not null.
int WeaponData::GetWeaponId(std::string_view name) const {
    const WeaponInfo* weapon = FindOrReport(name, "Weapon", "get weapon id");
    return weapon != nullptr ? weapon->Id : 0;
}

}  // namespace QELM::Engine
