#pragma once

#include "engine/common/Types.h"

namespace QELM::Engine {

class PlayerInfo;
class SharedData;
struct AbilityInfo;

/// What one cast costs its caster and the caster's player. Made for one question or one payment.
class AbilityCost {
public:
    AbilityCost(const AbilityInfo& ability, Entity caster, EntityManager& entities,
                SharedData& data);

    /// A cast may use up all mana and gold, but never all health.
    bool IsAffordable() const;

    /// The cost must be affordable.
    void Pay();

private:
    EntityManager& m_entities;
    Entity m_caster;
    PlayerInfo& m_player;
    FP m_health;
    FP m_mana;
    FP m_gold;
    /// Whether the gold is the difference between two unit types, which may be a refund.
    bool m_isCostDifference = false;
    bool m_addsToUnitCost;
};

}  // namespace QELM::Engine
