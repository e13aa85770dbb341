#pragma once

#include "engine/common/Types.h"
#include "qelm/engine/data.pb.h"
#include "schema/records/Maps.h"

/// What a record has when neither it nor its parents say otherwise.
namespace QELM::Engine::DataDefaults {

/// Completes the units, weapons, behaviours, abilities, waves and camera settings, in place.
/// Parents have to be resolved first, or they would lose to the defaults.
void ApplyDefaults(Proto::DataFile& proto);

Proto::Unit DefaultUnit();
Proto::Weapon DefaultWeapon();
Proto::Behavior DefaultBehavior();
Proto::Ability DefaultAbility();
Proto::SpawnWave DefaultSpawnWave();
Proto::CameraSettings DefaultCameraSettings();

/// Whatever can be seen and hurt and is not on one's own side, the nearest first.
Proto::SearchFilter DefaultSearchFilterForWeaponAndBattle();

/// Lays every record of the map over `defaults`.
template <typename Entry, typename T, typename Merge>
void ApplyDefaults(Records::OrderedMap<Entry>& map, const T& defaults, Merge merge) {
    for (Entry& entry : map) {
        *entry.mutable_value() = merge(defaults, entry.value());
    }
}

}  // namespace QELM::Engine::DataDefaults
