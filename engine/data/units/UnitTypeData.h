#pragma once

#include "engine/data/catalog/Catalog.h"
#include "engine/data/units/UnitInfo.h"

namespace QELM::Engine {

/// The unit types. Entry 0 is empty.
class UnitTypeData final : public Catalog<UnitInfo> {
public:
    void Load(const Proto::DataFile& file) override;

    /// Fails on an unknown ability, weapon or behaviour.
    bool Validate(SharedData& sharedData) override;

    bool HasUnit(std::string_view unitName) const { return Exists(unitName); }

    /// Null for id 0.
    const UnitInfo* GetUnitInfo(int id) const { return At(id); }

    /// Null for an unknown name; nothing is logged.
    const UnitInfo* GetUnitInfo(std::string_view unitName) const { return Find(unitName); }

    std::vector<std::string> GetAllUnitNames() const { return Names(); }

    /// A copy of the type's prototype, or a zeroed T when there is no such prototype or no unit.
    template <typename T>
    T GetUnitComponentData(int unitId) const {
        return ComponentOf<T>(At(unitId));
    }

    /// The same; this and the two below log an unknown name.
    template <typename T>
    T GetUnitComponentData(std::string_view unitName) const {
        return ComponentOf<T>(FindOrReport(unitName, "Unit Type", "get unit component"));
    }

    bool UnitHasComponent(std::type_index type, std::string_view unitName) const;

    template <typename T>
    bool UnitHasComponent(std::string_view unitName) const {
        const UnitInfo* unit = FindOrReport(unitName, "Unit Type", "check unit component");
        return unit != nullptr && unit->FindComponent<T>() != nullptr;
    }

private:
    template <typename T>
    static T ComponentOf(const UnitInfo* unit) {
        return unit != nullptr ? unit->GetComponent<T>() : T{};
    }
};

}  // namespace QELM::Engine
