#pragma once

#include "engine/data/catalog/Catalog.h"
#include "engine/data/catalog/DataReference.h"
#include "engine/data/units/UnitFilter.h"

namespace QELM::Engine {

/// A weapon's times in seconds and its ranges in world units, before any modifier.
struct WeaponStats {
    static WeaponStats FromProto(const Proto::WeaponStats& record);

    FP PreSwing{};
    FP BackSwing{};
    FP Period{};
    FP Range{};
    FP MinimalRange{};
    FP ScanRange{};
};

struct WeaponInfo {
    std::string Name;
    int Id = 0;
    DataReference EffectRef;
    WeaponStats Stats;
    DataReference CriticalEffectRef;
    bool IndependentTargetAcquisition = false;
    bool IndependentPreAndBackSwing = false;
    bool CanFireWhileMoving = false;
    /// After validation within 0..1, and 0 for a weapon that names no critical effect.
    FP CriticalChance{};
    UnitFilter TargetFilter;
    /// Validation removes those that it cannot resolve.
    std::vector<DataReference> Validators;
    Proto::DistanceCheckModes DistanceCheckMode{};
    Proto::DistanceExtendModes DistanceExtendMode{};
    bool Disabled = false;
};

/// The weapons. Entry 0 is a weapon with every field at its default.
class WeaponData final : public Catalog<WeaponInfo> {
public:
    WeaponData() : Catalog(std::make_unique<WeaponInfo>()) {}

    void Load(const Proto::DataFile& file) override;

    /// Logs and corrects bad data, but does not fail on it.
    bool Validate(SharedData& sharedData) override;

    const WeaponInfo& GetWeaponInfo(int weaponId) const { return *At(weaponId); }
    const std::string& GetWeaponName(int weaponId) const { return At(weaponId)->Name; }
    const WeaponStats& GetWeaponStats(int weaponId) const { return At(weaponId)->Stats; }

    /// These log an unknown name, and give null or 0.
    const WeaponInfo* GetWeaponInfo(std::string_view weaponName) const;
    const WeaponStats* GetWeaponStats(std::string_view weaponName) const;
    int GetWeaponId(std::string_view name) const;
};

}  // namespace QELM::Engine
