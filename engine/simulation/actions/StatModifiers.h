#pragma once

#include "engine/components/PassiveBehaviorComponents.h"
#include "engine/data/SharedData.h"
#include "platform/ecs/EntityManager.h"

namespace QELM::Engine {

/// Everything that modifies one unit.
struct ModifierSource {
    /// Of its type; null when there are none.
    const UpgradeList* Upgrades;
    const Buffer<PassiveBehaviorBufferElement>& Behaviors;
};

/// Recomputes one unit's modifiable statistics. Each is worked out afresh from all the upgrades and
/// enabled behaviours, so it does not matter in what order they came. Made for the occasion.
class StatModifiers {
public:
    /// Picks one statistic's modifier from a record; an absent one reads as all zeros.
    using Selector = const Proto::BehaviorModifier& (Proto::BehaviorModifiers::*)() const;

    StatModifiers(EntityManager& entities, const SharedData& data, Entity unit,
                  const UnitInfo& type);

    /// Recomputes the statistics that `modifiers` touches, and no others.
    void ResetModifications(const Proto::BehaviorModifiers& modifiers) const;

    /// One statistic's modifiers folded together: each upgrade once, each behaviour once a stack.
    BehaviorModifier AccumulateModifiers(Selector selector) const;

private:
    template <typename Visitor>
    void ForEachEnabledBehavior(const Visitor& visit) const;

    template <typename Pool>
    void ResetPool(FP Pool::*current, FP Pool::*maximum, Selector maximumSelector,
                   Selector regenerationSelector, FP leastMaximum) const;

    void ResetHealth() const;
    void ResetMana() const;
    void ResetShield() const;
    void ResetUnitFlags() const;
    void ResetWeapons() const;
    void ResetAbilities() const;
    void ResetShowOrHideAbilities() const;

    using NameList = const BehaviorInfo::References& (BehaviorInfo::*)() const;

    /// What the enabled behaviours make of one weapon's or ability's switch.
    struct Switch {
        bool On;
        /// 1 when a behaviour holds it on, which wins over any that turn it off.
        int Count;
    };
    Switch ResolveSwitch(int id, bool onByDefault, NameList turnsOn, NameList turnsOff) const;

    EntityManager& m_entities;
    const SharedData& m_data;
    Entity m_unit;
    const UnitInfo& m_type;
    ModifierSource m_source;
};

}  // namespace QELM::Engine
