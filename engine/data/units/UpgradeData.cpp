/*
 * Indexes the loaded upgrades by the unit type or ability that they apply to. PostLoad builds both
 * maps from the catalog's items, and the getters return pointers into them.
 */
#include "engine/data/units/UpgradeData.h"

namespace QELM::Engine {
namespace {

const UpgradeList* FindList(const NameMap<UpgradeList>& lists, std::string_view name) {
    const auto found = lists.find(name);
    return found != lists.end() ? &found->second : nullptr;
}

}  // namespace

const UpgradeList* UpgradeData::GetUnitUpgrades(std::string_view name) const {
    return FindList(m_unitUpgrades, name);
}

const UpgradeList* UpgradeData::GetAbilityUpgrades(std::string_view name) const {
    return FindList(m_abilityUpgrades, name);
}

void UpgradeData::PostLoad() {
    // The lists hold plain pointers to the catalog's items, so entries from an earlier load must
    // go first.
    m_unitUpgrades.clear();
    m_abilityUpgrades.clear();
    for (const auto& upgrade : Items()) {
        const Proto::Upgrade& record = upgrade->Proto;
        if (record.has_unit()) {
            m_unitUpgrades[record.unit().name()].push_back(upgrade.get());
        } else if (record.has_ability()) {
            m_abilityUpgrades[record.ability().name()].push_back(upgrade.get());
        }
    }
}

}  // namespace QELM::Engine
