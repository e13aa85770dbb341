#pragma once

#include "engine/data/catalog/GameDataTemplate.h"

namespace QELM::Engine {

using UpgradeInfo = GameDataItemTemplate<Proto::Upgrade>;

/// Upgrades in id order.
using UpgradeList = std::vector<const UpgradeInfo*>;

/// The level's standing upgrades of unit types and abilities.
class UpgradeData final : public GameDataTemplate<Proto::Upgrade, UpgradeInfo> {
public:
    /// The upgrades of the unit type or ability of that name; null when it has none.
    const UpgradeList* GetUnitUpgrades(std::string_view name) const;
    const UpgradeList* GetAbilityUpgrades(std::string_view name) const;

private:
    ProtoDictionary GetProtoDictionary(const Proto::DataFile& file) const override {
        return Records::Entries(file.upgrades());
    }

    void PostLoad() override;

    NameMap<UpgradeList> m_unitUpgrades;
    NameMap<UpgradeList> m_abilityUpgrades;
};

}  // namespace QELM::Engine
