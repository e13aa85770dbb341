#pragma once

#include <string>
#include <vector>

#include "engine/data/catalog/DataReference.h"
#include "engine/data/catalog/GameData.h"

namespace QELM::Engine {

/// A timed or passive state that a unit can carry. `Validate` fills in the references: an effect
/// that it cannot resolve stays empty, and the lists hold only what it could resolve.
class BehaviorInfo {
public:
    using References = std::vector<DataReference>;

    BehaviorInfo(int id, std::string name, const Engine::Proto::Behavior& record)
        : Id(id), Name(std::move(name)), Proto(record) {}

    /// Fails on an unknown name, and on effects that a morph would run a second time.
    bool Validate(const SharedData& sharedData);

    const References& DisabledWeapons() const { return m_disabledWeapons; }
    const References& EnabledWeapons() const { return m_enabledWeapons; }
    const References& DisabledAbilities() const { return m_disabledAbilities; }
    const References& EnabledAbilities() const { return m_enabledAbilities; }
    const References& ShowAbilities() const { return m_showAbilities; }
    const References& HideAbilities() const { return m_hideAbilities; }
    const References& BehaviorValidatorsRemove() const { return m_validatorsRemove; }
    const References& BehaviorValidatorsDisable() const { return m_validatorsDisable; }

    void SetDisabledWeapons(References list) { m_disabledWeapons = std::move(list); }
    void SetEnabledWeapons(References list) { m_enabledWeapons = std::move(list); }
    void SetDisabledAbilities(References list) { m_disabledAbilities = std::move(list); }
    void SetEnabledAbilities(References list) { m_enabledAbilities = std::move(list); }
    void SetShowAbilities(References list) { m_showAbilities = std::move(list); }
    void SetHideAbilities(References list) { m_hideAbilities = std::move(list); }
    void SetBehaviorValidatorsRemove(References list) { m_validatorsRemove = std::move(list); }
    void SetBehaviorValidatorsDisable(References list) { m_validatorsDisable = std::move(list); }

    int Id;
    std::string Name;
    const Engine::Proto::Behavior& Proto;
    DataReference StartEffect;
    DataReference PeriodicEffect;
    DataReference ExpireEffect;
    DataReference FinalEffect;
    DataReference RefreshEffect;
    DataReference DamageResponseEffect;
    DataReference DeathResponseEffect;

private:
    bool ResolveEffects(const SharedData& sharedData);
    bool ResolveLists(const SharedData& sharedData);
    bool CheckPersistThroughMorph() const;

    References m_disabledWeapons;
    References m_enabledWeapons;
    References m_disabledAbilities;
    References m_enabledAbilities;
    References m_showAbilities;
    References m_hideAbilities;
    References m_validatorsRemove;
    References m_validatorsDisable;
};

}  // namespace QELM::Engine
