#pragma once

#include "engine/components/BehaviorModifier.h"
#include "qelm/engine/unit.pb.h"

namespace QELM::Engine {

/// The schema's unit kinds, with the same numbers.
enum class UnitType { Unit, Missile, Structure };

/// Whose a unit is, and of what type.
struct UnitComponent {
    /// `UnitInfo::TypeInfo` makes one for a catalog entry.
    struct TypeInfo {
        Engine::UnitType UnitType = Engine::UnitType::Unit;
        /// Id in the unit catalog; 0 for none.
        int TypeId = 0;
        /// 0 for none.
        int CardId = 0;
    };

    int TeamId = 0;
    int PlayerId = 0;
    TypeInfo Info;

    /// Only the kind: the rest is known when a unit is spawned.
    static UnitComponent FromProto(const Proto::UnitComponent& record) {
        return {.Info = {.UnitType = static_cast<Engine::UnitType>(record.unit_type())}};
    }

    Engine::UnitType UnitType() const { return Info.UnitType; }
    int TypeId() const { return Info.TypeId; }
    int CardId() const { return Info.CardId; }
};

/// What a unit is worth, in gold.
struct UnitValueComponent {
    FP UnitGoldCost;
    /// What it has paid for abilities that add to its cost.
    FP AdditionalCost;
    /// Paid out when it dies.
    FP Bounty;

    static UnitValueComponent FromProto(const Proto::UnitValueComponent& record) {
        return {.UnitGoldCost = record.gold_cost()};
    }
};

struct UnitPropertyModifierComponent {
    /// Applies to the heals that the unit casts.
    BehaviorModifier HealModifier;
};

}  // namespace QELM::Engine
