/*
 * Knows, for each kind of record, which deprecated fields it can hold and how their values become
 * new ones. A Migrate overload finds the part of the record that is present and hands it to a
 * helper, which names the fields, the log texts and a conversion; Migration then decides whether
 * that conversion runs. Parts are tested with has_ before mutable_ is called, because mutable_
 * would create an empty part in a record that had none. Numeric tags and the behavior tag list
 * bypass Migration's level check and are moved at every level.
 */
#include "engine/data/preparation/RecordMigrations.h"

#include "schema/records/Maps.h"
#include "schema/records/TextNames.h"

namespace QELM::Engine {
namespace {

using Severity = Migration::Severity;

template <typename T>
using List = google::protobuf::RepeatedPtrField<T>;

/// The old filter said what to let in. Its `self`, `player` and `unit` never had any effect.
Proto::SearchFilter ToSearchFilter(const Proto::OldSearchFilter& old) {
    using Filter = Proto::SearchFilter;
    Filter filter;
    // The old flags admitted and the new ones restrict, so an old flag that is off becomes
    // EXCLUDED. One that is on leaves the new flag untouched instead of making it REQUIRED.
    const auto excludeUnless = [&](bool admitted, void (Filter::*set)(Filter::Flag)) {
        if (!admitted) {
            (filter.*set)(Filter::EXCLUDED);
        }
    };
    excludeUnless(old.ally(), &Filter::set_ally);
    // The old `player` had no effect, so one's own side follows `ally`: let in with the allies and
    // kept out with them.
    excludeUnless(old.ally(), &Filter::set_player);
    excludeUnless(old.enemy(), &Filter::set_enemy);
    excludeUnless(old.neutral(), &Filter::set_neutral);
    // Naming missiles or structures used to mean those instead of units. With `missile` alone,
    // units and structures become EXCLUDED and the missile flag is left alone. With neither, units
    // become REQUIRED and the other two flags are not touched.
    if (old.missile() || old.structure()) {
        filter.set_unit(Filter::EXCLUDED);
        excludeUnless(old.missile(), &Filter::set_missile);
        excludeUnless(old.structure(), &Filter::set_structure);
    } else {
        filter.set_unit(Filter::REQUIRED);
    }
    // An old filter with neither flag did not care about the plane, so nothing is set; excluding
    // unless admitted would shut out both. With `air` alone, just ground becomes EXCLUDED.
    if (old.air() || old.ground()) {
        excludeUnless(old.air(), &Filter::set_air);
        excludeUnless(old.ground(), &Filter::set_ground);
    }
    excludeUnless(old.invulerable(), &Filter::set_invulerable);
    // Set whatever the old filter said.
    filter.set_alive(Filter::REQUIRED);
    return filter;
}

// The directions keep their names and values; only the message type differs, which is why they are
// copied one by one.
Proto::EffectOffset ToOffset(const Proto::EffectLaunchMissile::ImpactLocationOffset& old) {
    Proto::EffectOffset offset;
    offset.set_forward(old.forward());
    offset.set_right(old.right());
    offset.set_up(old.up());
    return offset;
}

// The two offsets are treated separately, so one may be converted while the other is in conflict.
// A conversion runs only when the new offset is not set, so it overwrites nothing.
void MigrateMissile(Proto::EffectLaunchMissile& missile, const Migration& migration) {
    migration.Replace(
        missile,
        {missile.kDeprecatedLaunchLocationOffsetFieldNumber, missile.kLaunchOffsetFieldNumber,
         "deprecated field launch_location_offset. It's replaced by launch_offset.",
         "both deprecated launch_location_offset and the new launch_offset field.",
         Severity::Serious},
        [&] {
            *missile.mutable_launch_offset() =
                ToOffset(missile.deprecated_launch_location_offset());
        });
    migration.Replace(
        missile,
        {missile.kDeprecatedImpactLocationOffsetFieldNumber, missile.kImpactOffsetFieldNumber,
         "deprecated field impact_location_offset. It's replaced by impact_offset.",
         "both deprecated impact_location_offset and the new impact_offset field.",
         Severity::Serious},
        [&] {
            *missile.mutable_impact_offset() =
                ToOffset(missile.deprecated_impact_location_offset());
        });
}

/// Tags used to be numbers. These move at every level.
void MigrateTags(google::protobuf::RepeatedField<int>& numbers, List<std::string>& names,
                 std::string_view which, const Migration& migration) {
    // Without this, a record that has no numeric tags would be reported as using them.
    if (numbers.empty()) {
        return;
    }
    migration.Report(
        fmt::format("deprecated field {} tags list. It's replaced by string list", which));
    // Numbers are converted only into an empty list: 3 and 7 become "3" and "7". If there are
    // names already, they stand as they are and the numbers are dropped, with an ordinary update
    // report rather than a conflict.
    if (names.empty()) {
        for (const int number : numbers) {
            names.Add(std::to_string(number));
        }
    }
    numbers.Clear();
}

void MigrateSearch(Proto::EffectAreaSearch& search, const Migration& migration) {
    migration.Replace(
        search,
        {search.kDeprecatedSearchFilterFieldNumber, search.kFilterFieldNumber,
         "deprecated field search_filter. It's replaced by filter.",
         "both deprecated search_filter and the new filter field.", Severity::Serious},
        [&] { *search.mutable_filter() = ToSearchFilter(search.deprecated_search_filter()); });

    // Serves as the text for the update and for the conflict alike.
    const std::string_view range =
        "deprecated field range. It's replaced by AreaSearchType.Circle.Radius";
    // A range of 5 becomes a circle of radius 5. An area_search_type that is already set counts as
    // the replacement whatever shape it holds, and as the conflict is Mild it does not show as one
    // in the result.
    migration.Replace(search,
                      {search.kDeprecatedRangeFieldNumber, search.kAreaSearchTypeFieldNumber, range,
                       range, Severity::Mild},
                      [&] {
                          search.mutable_area_search_type()->mutable_circle()->set_radius(
                              search.deprecated_range());
                      });

    MigrateTags(*search.mutable_deprecated_required_tags(), *search.mutable_required_tag_names(),
                "required", migration);
    MigrateTags(*search.mutable_deprecated_excluded_tags(), *search.mutable_excluded_tag_names(),
                "excluded", migration);
}

// Single values became lists. An interval of 2 turns into a periodic_durations list holding just
// 2, since the conversion runs only while that list is empty. One entry in the list is enough to
// make a conflict, and then the old value is not added to it.
void MigratePersistent(Proto::EffectPersistent& effect, const Migration& migration) {
    migration.Replace(
        effect,
        {effect.kDeprecatedPeriodicIntervalFieldNumber, effect.kPeriodicDurationsFieldNumber,
         "deprecated field periodic_interval. It's replaced by periodic_durations.",
         "both deprecated field periodic_interval and its replacement periodic_durations.",
         Severity::Mild},
        [&] { effect.add_periodic_durations(effect.deprecated_periodic_interval()); });
    migration.Replace(
        effect,
        {effect.kDeprecatedPeriodicEffectFieldNumber, effect.kPeriodicEffectsFieldNumber,
         "deprecated field periodic_effect. It's replaced by periodic_effects.",
         "both deprecated field periodic_effect and its replacement periodic_effects.",
         Severity::Mild},
        [&] { effect.add_periodic_effects(effect.deprecated_periodic_effect()); });
    migration.Drop(effect, effect.kDeprecatedDurationFieldNumber,
                   "deprecated field duration. It's no longer used.");
}

// Does not go through Replace, so the level is not asked and the tag moves even under NoUpdate. A
// tag of 12 becomes "12". Zero stands for no tag, and when there is a name already nothing is
// changed or reported.
void MigrateApplyTag(Proto::EffectApplyTag& effect, const Migration& migration) {
    if (effect.deprecated_tag() != 0 && effect.tag_name().empty()) {
        effect.set_tag_name(std::to_string(effect.deprecated_tag()));
        effect.set_deprecated_tag(0);
        migration.Report("deprecated field tag. It is updated a string.");
    }
}

// Serves both validators that search, as their old and new filter fields have the same names.
template <typename Search>
void MigrateValidatorFilter(Search& search, const Migration& migration) {
    migration.Replace(
        search,
        {Search::kDeprecatedFilterFieldNumber, Search::kSearchFilterFieldNumber,
         "deprecated field filter. It's replaced by search_filter.",
         "both deprecated filter and the new search_filter field.", Severity::Serious},
        [&] { *search.mutable_search_filter() = ToSearchFilter(search.deprecated_filter()); });
}

// Turns axes into directions: x is right, y is up and z is forward, so (1, 2, 3) becomes right 1,
// up 2, forward 3. Each axis is a Move, not a Replace, so an old value that is set overwrites the
// new one without a conflict, and an axis that is not set leaves its direction alone.
void MigrateOffset(Proto::HostSite::Offset& offset, const Migration& migration) {
    migration.Move(
        offset, offset.kDeprecatedXFieldNumber,
        "deprecated field host_sites.offset.x. It's replaced by host_sites.offset.right.",
        [&] { offset.set_right(offset.deprecated_x()); });
    migration.Move(offset, offset.kDeprecatedYFieldNumber,
                   "deprecated field host_sites.offset.y. It's replaced by host_sites.offset.up.",
                   [&] { offset.set_up(offset.deprecated_y()); });
    migration.Move(
        offset, offset.kDeprecatedZFieldNumber,
        "deprecated field host_sites.offset.z. It's replaced by host_sites.offset.forward.",
        [&] { offset.set_forward(offset.deprecated_z()); });
}

/// For the action that sends a custom event and for the term that waits for one.
template <typename CustomEvent>
void MigrateEventId(CustomEvent& event, std::string_view where, const Migration& migration) {
    const std::string field = fmt::format("deprecated field event_id (int) in {}", where);
    // The joined texts are temporaries that last until this call ends, which is long enough
    // because the Replacement holding views of them is not kept. Severity Error tags a conflict as
    // DataError in the log but does not turn the result into DeprecatedFieldsConflict.
    migration.Replace(
        event,
        {CustomEvent::kDeprecatedEventIdFieldNumber, CustomEvent::kIdentifierFieldNumber,
         field + ". It's replaced by identifier (string).",
         "both the " + field + " and its replacement field identifier (string).", Severity::Error},
        [&] { event.set_identifier(std::to_string(event.deprecated_event_id())); });
}

// An event has a list of actions that may each send a custom event, but a single term that may
// wait for one.
void MigrateEvents(List<Proto::ActorEvent>& events, const Migration& migration) {
    for (Proto::ActorEvent& event : events) {
        for (Proto::ActorAction& action : *event.mutable_actions()) {
            if (action.has_send_custom_event()) {
                MigrateEventId(*action.mutable_send_custom_event(), "SendCustomEvent", migration);
            }
        }
        // Read through the const accessor, which gives an empty default when there is no term, so
        // that the test does not add one to the event.
        if (event.actor_term().has_on_custom_event()) {
            MigrateEventId(*event.mutable_actor_term()->mutable_on_custom_event(), "OnCustomEvent",
                           migration);
        }
    }
}

/// What unit and model actors have in common.
template <typename Actor>
void MigrateVisibleActor(Actor& actor, const Migration& migration) {
    for (auto& entry : *actor.mutable_host_sites()) {
        // A site without an offset is passed over, as mutable_offset would give it an empty one.
        if (Proto::HostSite& site = *entry.mutable_value(); site.has_offset()) {
            MigrateOffset(*site.mutable_offset(), migration);
        }
    }
    MigrateEvents(*actor.mutable_events(), migration);
}

// For "host" this names host_site_operation as the old field and host_site_operations as the new
// one.
std::string SiteOperationText(std::string_view site) {
    return fmt::format("deprecated field {0}_site_operation. It's replaced by {0}_site_operations.",
                       site);
}

// Appends, because Move does not look at the new list: an old operation c beside a list of a and b
// gives a, b, c. Clearing the old field afterwards keeps a second run from adding it again.
template <typename Actor>
void MigrateHostSiteOperation(Actor& actor, const Migration& migration) {
    migration.Move(actor, Actor::kDeprecatedHostSiteOperationFieldNumber, SiteOperationText("host"),
                   [&] { actor.add_host_site_operations(actor.deprecated_host_site_operation()); });
}

void MigrateActionActor(Proto::ActionActor& actor, const Migration& migration) {
    MigrateHostSiteOperation(actor, migration);
    migration.Move(
        actor, actor.kDeprecatedLaunchSiteOperationFieldNumber, SiteOperationText("launch"),
        [&] { actor.add_launch_site_operations(actor.deprecated_launch_site_operation()); });
    migration.Move(
        actor, actor.kDeprecatedTargetSiteOperationFieldNumber, SiteOperationText("target"),
        [&] { actor.add_target_site_operations(actor.deprecated_target_site_operation()); });
}

}  // namespace

// The text points to behavior_list, but nothing is carried over there: the old list is simply
// cleared when the level allows updates.
void Migrate(Proto::Unit& unit, const Migration& migration) {
    if (unit.has_references()) {
        migration.Drop(*unit.mutable_references(),
                       Proto::UnitReferences::kDeprecatedPassiveListFieldNumber,
                       "deprecated field passive_list. It's no longer used. For passive behavior, "
                       "use behavior_list.");
    }
}

void Migrate(Proto::Weapon& weapon, const Migration& migration) {
    if (!weapon.has_stats()) {
        return;
    }
    Proto::WeaponStats& stats = *weapon.mutable_stats();
    // When both are set, pre_swing wins once conflicts are being resolved; until then both remain
    // and the clash is logged as an error.
    migration.Replace(
        stats,
        {stats.kDeprecatedDamagePointFieldNumber, stats.kPreSwingFieldNumber,
         "deprecated field damage_point. It's replaced by pre_swing.",
         "both the deprecated field damage_point and its replacement field pre_swing.",
         Severity::Error},
        [&] { stats.set_pre_swing(stats.deprecated_damage_point()); });
}

// Here a value is deprecated, not a field, so there is nothing to clear and the level has to be
// checked by hand. Under NoUpdate the behavior is reported and stays MIXED.
void Migrate(Proto::Behavior& behavior, const Migration& migration) {
    if (behavior.alignment() == Proto::Behavior::MIXED) {
        migration.Report("deprecated alignment type MIXED. It's replaced by NEGATIVE.");
        if (migration.Normalizer().ShouldeUpdate()) {
            behavior.set_alignment(Proto::Behavior::NEGATIVE);
        }
    }
    // Every name becomes an item with a count of 1, added after the items already there. Repeated
    // names are not summed: "a" twice gives two items of 1. This happens at every level.
    for (const std::string& name : behavior.behavior_tag_list()) {
        Proto::Behavior::TagItem& tag = *behavior.add_behavior_tag_array();
        tag.set_name(name);
        tag.set_count(1);
        // Marks the file as updated without a log line. Inside the loop, so that an empty list
        // does not count as an update.
        migration.Normalizer().ReportSilentUpdate();
    }
    // Waits until the loop is over, since the loop walks this very list. If the list were kept,
    // the next run would add the same items again.
    behavior.clear_behavior_tag_list();
}

// Four kinds of effect hold deprecated fields; the others pass through unchanged.
void Migrate(Proto::Effect& effect, const Migration& migration) {
    if (effect.has_launch_missile()) {
        MigrateMissile(*effect.mutable_launch_missile(), migration);
    } else if (effect.has_area_search()) {
        MigrateSearch(*effect.mutable_area_search(), migration);
    } else if (effect.has_persistent()) {
        MigratePersistent(*effect.mutable_persistent(), migration);
    } else if (effect.has_apply_tag()) {
        MigrateApplyTag(*effect.mutable_apply_tag(), migration);
    }
}

// The two kinds tested here are the ones with an old filter; other validators are left as they
// are.
void Migrate(Proto::Validator& validator, const Migration& migration) {
    if (validator.has_unit_within_range()) {
        MigrateValidatorFilter(*validator.mutable_unit_within_range(), migration);
    } else if (validator.has_nearby_unit_health()) {
        MigrateValidatorFilter(*validator.mutable_nearby_unit_health(), migration);
    }
}

// Position and image are independent, so one can be converted while the other is in conflict.
// Either conflict is Serious and makes the whole file's result DeprecatedFieldsConflict.
void Migrate(Proto::Ability& ability, const Migration& migration) {
    migration.Drop(ability, ability.kDeprecatedShowFieldNumber,
                   "deprecated field show. It's no longer used.");
    migration.Replace(
        ability,
        {ability.kDeprecatedUiButtonPositionFieldNumber, ability.kCommandCardIndexFieldNumber,
         "deprecated field ui_button_position. It's replaced by command_card_index.",
         "deprecated field ui_button_position and its replacement command_card_index.",
         Severity::Serious},
        [&] { ability.set_command_card_index(ability.deprecated_ui_button_position()); });
    migration.Replace(
        ability,
        {ability.kDeprecatedUiButtonImageFieldNumber, ability.kCommandCardIconFieldNumber,
         "deprecated field ui_button_image. It's replaced by command_card_icon.",
         "deprecated field ui_button_image and its replacement command_card_icon.",
         Severity::Serious},
        [&] {
            // The old image was an enum value and the new icon is text, so the value's name is
            // what gets stored.
            ability.set_command_card_icon(Records::EnumName(ability.deprecated_ui_button_image()));
        });
}

// Unit and model actors share the host sites and events; a unit actor also loses its `unit`, and a
// model actor has its host site operation moved. For an action actor, the three site operations
// are all that is looked at.
void Migrate(Proto::Actor& actor, const Migration& migration) {
    if (actor.has_unit_actor()) {
        migration.Drop(*actor.mutable_unit_actor(), Proto::UnitActor::kDeprecatedUnitFieldNumber,
                       "deprecated field unit. It's no longer used.");
        MigrateVisibleActor(*actor.mutable_unit_actor(), migration);
    } else if (actor.has_model_actor()) {
        MigrateHostSiteOperation(*actor.mutable_model_actor(), migration);
        MigrateVisibleActor(*actor.mutable_model_actor(), migration);
    } else if (actor.has_action_actor()) {
        MigrateActionActor(*actor.mutable_action_actor(), migration);
    }
}

// A macro's events take the same path as an actor's, so the two cannot drift apart in how event
// ids are converted.
void Migrate(Proto::ActorEventMacro& macro, const Migration& migration) {
    MigrateEvents(*macro.mutable_events(), migration);
}

}  // namespace QELM::Engine
