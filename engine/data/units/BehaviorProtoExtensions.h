#pragma once

#include "engine/components/BehaviorModifier.h"
#include "engine/components/WeaponComponent.h"
#include "engine/data/units/WeaponData.h"

namespace QELM::Engine::BehaviorProtoExtensions {

inline BehaviorModifier ToFixedPoint(const Proto::BehaviorModifier& record) {
    return BehaviorModifier::FromProto(record);
}

/// Whether the modifier is absent or all zeros.
inline bool IsEmpty(const Proto::BehaviorModifier& record) {
    return record.scaled() == 0 && record.unscaled() == 0 && record.additive_factor() == 0 &&
           record.unified_factor() == 0 && record.multiplier_factor() == 0;
}

/// A weapon's range in the hands of the unit that has `weapon`.
inline FP ModifiedRange(const WeaponStats& stats, const WeaponComponent& weapon) {
    return weapon.WeaponRangeModifier.Apply(stats.Range);
}

inline FP ModifiedScanRange(const WeaponStats& stats, const WeaponComponent& weapon) {
    return weapon.WeaponScanRangeModifier.Apply(stats.ScanRange);
}

}  // namespace QELM::Engine::BehaviorProtoExtensions
