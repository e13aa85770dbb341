#pragma once

#include "engine/data/catalog/Catalog.h"
#include "engine/data/catalog/DataReference.h"
#include "engine/data/units/UnitFilter.h"

namespace QELM::Engine {

/// An ability. Times are seconds, the range is in world units.
struct AbilityInfo {
    int Id = 0;
    std::string Name;
    Engine::Proto::Ability::AbilityType Type{};
    Engine::Proto::Ability::CastType CastType{};
    Engine::Proto::Ability::TargetRangeModes TargetRangeMode{};
    /// The id numbers the level's families from 1 in name order; 0 is no family.
    DataReference AbilityFamily;
    int Priority = 0;
    DataReference EffectRef;
    /// An unknown validator stays here with id 0, which always passes.
    std::vector<DataReference> ValidatorRefs;
    FP PrepTime{};
    FP FinishTime{};
    FP Period{};
    FP Range{};
    int ManaCost = 0;
    int HealthCost = 0;
    int GoldCost = 0;
    int MaxCharge = 0;
    bool UseUnitCostDifference = false;
    bool AddToUnitCost = false;
    UnitFilter TargetFilter;
    /// Whether the effect sets a rally point.
    bool IsRallyAbility = false;
    Engine::Proto::Ability Proto;
};

/// The abilities. Entry 0 is an ability with every field at its default.
class AbilityData final : public Catalog<AbilityInfo> {
public:
    AbilityData() : Catalog(std::make_unique<AbilityInfo>()) {}

    void Load(const Proto::DataFile& file) override;

    /// Fails on an unknown effect.
    bool Validate(SharedData& sharedData) override;

    const AbilityInfo& GetAbility(int id) const { return *At(id); }
    const std::string& GetAbilityName(int id) const { return At(id)->Name; }

    /// These log an unknown name, and give null or 0.
    const AbilityInfo* GetAbility(std::string_view name) const;
    int GetAbilityId(std::string_view name) const;

private:
    void NumberFamilies();
};

}  // namespace QELM::Engine
