/*
 * Builds the default record for each kind of game data and combines it with the records of a
 * loaded data file. `ApplyDefaults` pairs each list with its default and the merge function for
 * its type, so a new kind needs all three. The default builders share no state and return a fresh
 * record on each call.
 */
#include "engine/data/preparation/DataDefaults.h"

#include "engine/data/preparation/DataParentResolver.h"
#include "schema/records/Record.h"

namespace QELM::Engine::DataDefaults {
namespace {

/// Ranges reach from the edge of one unit to the edge of the other.
template <typename Record>
void MeasureEdgeToEdge(Record& record) {
    record.set_distance_extend_mode(Proto::INCLUDE_SOURCE_UNIT_RADIUS);
    record.set_distance_check_mode(Proto::CHECK_CLOSEST_EDGE);
}

}  // namespace

// Camera settings are a single record, not a list, so they are merged directly. Afterwards the
// file has camera settings even if it came without them.
void ApplyDefaults(Proto::DataFile& proto) {
    ApplyDefaults(*proto.mutable_units(), DefaultUnit(), DataParentResolver::MergeUnit);
    ApplyDefaults(*proto.mutable_weapons(), DefaultWeapon(), DataParentResolver::MergeWeapon);
    ApplyDefaults(*proto.mutable_behaviors(), DefaultBehavior(), DataParentResolver::MergeBehavior);
    ApplyDefaults(*proto.mutable_abilities(), DefaultAbility(), DataParentResolver::MergeAbility);
    ApplyDefaults(*proto.mutable_spawn_waves(), DefaultSpawnWave(),
                  DataParentResolver::MergeSpawnWave);
    *proto.mutable_camera_settings() =
        Records::Merged(DefaultCameraSettings(), proto.camera_settings());
}

Proto::Unit DefaultUnit() {
    Proto::Unit unit;
    // `mutable_` creates the nested message it returns, so the default unit has both a turning and
    // a stats component.
    unit.mutable_components()->mutable_turning()->set_turning_speed(720);
    Proto::UnitStatsComponent& stats = *unit.mutable_components()->mutable_unit_stats();
    stats.set_ground(true);
    stats.set_selectable(true);
    stats.set_target_priority(10);
    stats.set_radius(0.2);
    return unit;
}

Proto::Weapon DefaultWeapon() {
    Proto::Weapon weapon;
    weapon.set_critical_chance(0);
    *weapon.mutable_target_filter() = DefaultSearchFilterForWeaponAndBattle();
    Proto::WeaponStats& stats = *weapon.mutable_stats();
    // The two swings of 0.5 add up to the period of 1 set below, so lengthening one alone makes
    // them outlast the period.
    stats.set_pre_swing(0.5);
    stats.set_back_swing(0.5);
    stats.set_minimal_range(0);
    stats.set_period(1);
    stats.set_range(3);
    stats.set_scan_range(3);
    MeasureEdgeToEdge(weapon);
    return weapon;
}

Proto::Behavior DefaultBehavior() {
    Proto::Behavior behavior;
    // Set because protobuf would otherwise usually read an unset count as 0, which is a different
    // value.
    behavior.set_periodic_effect_count(-1);
    return behavior;
}

Proto::Ability DefaultAbility() {
    Proto::Ability ability;
    ability.mutable_stats()->set_max_charge(1);
    MeasureEdgeToEdge(ability);
    return ability;
}

Proto::SpawnWave DefaultSpawnWave() {
    Proto::SpawnWave wave;
    wave.set_call_wave_countdown(30);
    return wave;
}

Proto::CameraSettings DefaultCameraSettings() {
    Proto::CameraSettings camera;
    camera.set_focal_point_x(16);
    camera.set_focal_point_y(16);
    camera.set_allow_zoom(true);
    camera.set_allow_pan_x(true);
    camera.set_allow_pan_y(true);
    // The pan area is centred one unit further along y than the focal point. Only its x length
    // gets a default here.
    camera.set_pan_area_center_x(16);
    camera.set_pan_area_center_y(17);
    camera.set_skip_intro_sequence(false);
    camera.set_pan_area_length_x(23.272319793701172);
    return camera;
}

Proto::SearchFilter DefaultSearchFilterForWeaponAndBattle() {
    using Filter = Proto::SearchFilter;
    Filter filter;
    filter.set_ally(Filter::EXCLUDED);
    filter.set_player(Filter::EXCLUDED);
    filter.set_invulerable(Filter::EXCLUDED);
    filter.set_missile(Filter::EXCLUDED);
    filter.set_stealth(Filter::EXCLUDED);
    // The one flag that must hold; the five above must not. Flags not named here keep the default
    // of the message.
    filter.set_alive(Filter::REQUIRED);
    // Nearest first: candidates at distances 5, 2 and 3 are ordered 2, 3, 5. `DefaultWeapon` uses
    // this filter, so a change here reaches the default weapon too.
    filter.mutable_primary_sort_keys()->set_key(Filter::DISTANCE_TO_SEARCH_CENTER);
    filter.mutable_primary_sort_keys()->set_order(Filter::LOWEST_FIRST);
    return filter;
}

}  // namespace QELM::Engine::DataDefaults
