/*
 * Builds a unit type from its record: a list of component prototypes, plus the names of the
 * weapons, abilities and behaviours that it uses. The constructor converts the components that the
 * record has and leaves the references as names, whose ids UnitTypeData::Validate fills in later.
 * The info also keeps a reference to the record, which therefore has to outlive it.
 */
#include "engine/data/units/UnitInfo.h"

#include <algorithm>

#include "platform/core/Text.h"

namespace QELM::Engine {
namespace {

/// Degrees a second: just under half a turn in the longest frame.
constexpr double MaxTurningSpeed = 2879.984;

// Takes the record by value, so the clamp changes a copy. A speed of -90 is logged and becomes 0,
// while 5000 is cut to 2879.984 without a warning.
TurningComponent TurningPrototype(Proto::UnitTurningComponent record, std::string_view unitName) {
    const double speed = record.turning_speed();
    if (speed < 0) {
        Log::Warning("Turning speed is <{}> for unit <{}>. Are you sure this is expected?",
                     Platform::Text::FromDouble(speed), unitName);
    }
    record.set_turning_speed(std::clamp(speed, 0.0, MaxTurningSpeed));
    return TurningComponent::FromProto(record);
}

/// Two of the record's members fill this one component, and either may be absent.
BehaviorComponent BehaviorPrototype(const Proto::UnitComponents& record) {
    BehaviorComponent behavior = BehaviorComponent::FromProto(record.behavior());
    // Without battle data this is protobuf's default instance, so the three radii take its field
    // defaults, whatever the conversion above gave them.
    const Proto::UnitBattleDataComponent& battle = record.unit_battle_data();
    behavior.DefenseRadius = FP(battle.enemy_search_range());
    behavior.EngageRadius = FP(battle.engage_radius());
    behavior.ResetRadius = FP(battle.reset_radius());
    return behavior;
}

std::vector<ComponentPrototype> Prototypes(const Proto::UnitComponents& record,
                                           std::string_view unitName) {
    std::vector<ComponentPrototype> prototypes;
    // The prototype is an argument, so it is built from a default record even when the component
    // is absent, and then dropped. Each conversion must therefore cope with an empty record.
    const auto addIf = [&](bool present, const ComponentPrototype& prototype) {
        if (present) {
            prototypes.push_back(prototype);
        }
    };
    addIf(record.has_unit(), UnitComponent::FromProto(record.unit()));
    addIf(record.has_health(), UnitHealthComponent::FromProto(record.health()));
    addIf(record.has_mana(), UnitManaComponent::FromProto(record.mana()));
    addIf(record.has_shield(), UnitShieldComponent::FromProto(record.shield()));
    addIf(record.has_movement(), MovementComponent::FromProto(record.movement()));
    addIf(record.has_turning(), TurningPrototype(record.turning(), unitName));
    addIf(record.has_behavior() || record.has_unit_battle_data(), BehaviorPrototype(record));
    addIf(record.has_unit_stats(), UnitStatsComponent::FromProto(record.unit_stats()));
    addIf(record.has_rally_point(), RallyPointComponent::FromProto(record.rally_point()));
    addIf(record.has_unit_value(), UnitValueComponent::FromProto(record.unit_value()));
    return prototypes;
}

}  // namespace

// Prototypes gets the member Name, as the parameter has been moved from by then. This works
// because the class declares Name before Components, and members are initialised in that order.
UnitInfo::UnitInfo(int id, std::string name, const Engine::Proto::Unit& record)
    : Id(id),
      Name(std::move(name)),
      Proto(record),
      Components(Prototypes(record.components(), Name)) {
    const auto& references = record.references();
    Reference.WeaponList = ToReferences(references.weapon_list());
    Reference.AbilityList = ToReferences(references.ability_list());
    Reference.BehaviorList = ToReferences(references.behavior_list());
    Reference.OnStartAbility = DataReference(references.on_start_ability());
}

bool UnitInfo::HasComponent(std::type_index type) const {
    return std::ranges::any_of(Components, [&](const ComponentPrototype& component) {
        return std::visit([&](const auto& value) { return type == typeid(value); }, component);
    });
}

UnitComponent::TypeInfo UnitInfo::TypeInfo() const {
    // Without a unit component the kind comes from a zeroed UnitComponent.
    return {GetComponent<UnitComponent>().UnitType(), Id, Proto.card_id()};
}

}  // namespace QELM::Engine
