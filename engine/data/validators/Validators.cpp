/*
 * Fills each kind of validator from its part of the record and resolves the names that some of
 * them hold. Constructors only copy or convert values and look nothing up, since the other data
 * may not be loaded yet. The lookups wait for Validate, where an unknown name is logged but does
 * not make the result false.
 */
#include "engine/data/validators/Validators.h"

#include "engine/data/SharedData.h"

namespace QELM::Engine {
namespace {

using Record = Proto::Validator;

// Each bound is read on its own. A record that gives only a min of 3 yields 3..0, because a
// missing max reads as 0.
RangeInterval<int> ToRange(const Proto::ValidatorExpressions::RangeInt& range) {
    return {range.min(), range.max()};
}

// The message type selects the overload, so health ranges come out in FP and count ranges in int.
RangeInterval<FP> ToRange(const Proto::ValidatorExpressions::RangeDouble& range) {
    return {FP(range.min()), FP(range.max())};
}

}  // namespace

// As calls this before its static_cast and counts on it not to return, as the cast itself checks
// nothing.
void ValidatorBase::ThrowWrongKind() const {
    throw Platform::InvalidCastError(fmt::format("Validator <{}> is of another kind.", Name),
                                     Platform::LogKind::Plain,
                                     Platform::LogSubject::Defined(Name, "Validator.json"));
}

// Like the other constructors, this reads its own part of the record without asking whether it is
// the one set. ReadValidator has matched class and kind before; for another kind protobuf would
// hand out default values and no error.
ValidatorUnitWithinRange::ValidatorUnitWithinRange(const Record& record)
    : ValidatorOfKind(record),
      UnitFilter(UnitFilterExtensions::ToUnitFilter(record.unit_within_range().search_filter())),
      Range(record.unit_within_range().range()),
      UnitCountRange(ToRange(record.unit_within_range().unit_count_range())) {}

ValidatorNearbyUnitHealth::ValidatorNearbyUnitHealth(const Record& record)
    : ValidatorOfKind(record),
      UnitFilter(UnitFilterExtensions::ToUnitFilter(record.nearby_unit_health().search_filter())),
      Range(record.nearby_unit_health().range()),
      ValueType(record.nearby_unit_health().value_type()),
      UnitCountRange(ToRange(record.nearby_unit_health().unit_count_range())),
      HealthValueRange(ToRange(record.nearby_unit_health().health_value_range())),
      CheckHealthUnitRange(ToRange(record.nearby_unit_health().check_health_unit_range())) {}

ValidatorHealthValue::ValidatorHealthValue(const Record& record)
    : ValidatorOfKind(record),
      WhichUnit(record.health_value().which_unit()),
      ValueType(record.health_value().value_type()),
      HealthValueRange(ToRange(record.health_value().health_value_range())) {}

ValidatorTroopAmount::ValidatorTroopAmount(const Record& record)
    : ValidatorOfKind(record), TroopAmountRange(ToRange(record.troop_amount().amount_range())) {}

// Expression is a reference into the record, not a copy, so it is valid only as long as the record
// is.
ValidatorExpression::ValidatorExpression(const Record& record)
    : ValidatorOfKind(record), Expression(record.expression()) {}

// The cast carries the record's number over unchanged, so UnitType has to keep the same numbering
// as the schema. Renumbering either side would change the filter without an error.
ValidatorUnitFilter::ValidatorUnitFilter(const Record& record)
    : ValidatorOfKind(record),
      UnitFilter(static_cast<UnitType>(record.unit_filter().validate_unit_filter())),
      WhichUnit(record.unit_filter().which_unit()) {}

ValidatorUnitType::ValidatorUnitType(const Record& record)
    : ValidatorOfKind(record),
      UnitRef(record.unit_type().unit_type_name()),
      WhichUnit(record.unit_type().which_unit()) {}

// For an unknown unit type the id stays as it was, and the result is still true, so loading goes
// on.
bool ValidatorUnitType::Validate(SharedData& sharedData) {
    if (const UnitInfo* unit = sharedData.UnitTypeData.GetUnitInfo(UnitRef.Name)) {
        UnitRef.Id = unit->Id;
    } else {
        Log::Error(
            Platform::LogSubject::Defined(Name, "Validator.json"),
            "Validator data validation failed. UnitType Validator <{}> has invalid unit type <{}>.",
            Name, UnitRef.Name);
    }
    return true;
}

ValidatorCombine::ValidatorCombine(const Record& record)
    : ValidatorOfKind(record), Operation(record.combine().operation()) {}

// Needs all validators to be loaded, but not validated: a member's id is set by Load, so the order
// in which members are validated does not matter.
bool ValidatorCombine::Validate(SharedData& sharedData) {
    ReportIfEmpty();
    // The list is rebuilt from the record, so a repeated call does not add the members twice.
    ValidatorRefList.clear();
    for (const std::string& name : Proto.combine().validator_list()) {
        // GetValidator logs an unknown name, which is then left out. From A, X, B with X unknown,
        // the list keeps A and B in that order. A name listed twice stays in twice.
        if (const ValidatorBase* member = sharedData.ValidatorData.GetValidator(name)) {
            ValidatorRefList.emplace_back(name, member->Id);
        }
    }
    return true;
}

void ValidatorCombine::ReportIfEmpty() const {
    // Looks at the names in the record, not at the resolved list. A combination whose names are
    // all unknown is thus not reported as empty here.
    if (Proto.combine().validator_list().empty()) {
        Log::Error(
            Platform::LogSubject::Defined(Name, "Validator.json"),
            "Validator data validation failed. Combine Validator <{}> does not have any element in "
            "the list.",
            Name);
    }
}

ValidatorUnitEngaged::ValidatorUnitEngaged(const Record& record)
    : ValidatorOfKind(record), WhichUnit(record.unit_engaged().which_unit()) {}

ValidatorLocationIsLane::ValidatorLocationIsLane(const Record& record)
    : ValidatorOfKind(record), Target(record.location_is_lane().target()) {}

ValidatorUnitAiBehavior::ValidatorUnitAiBehavior(const Record& record)
    : ValidatorOfKind(record),
      WhichUnit(record.unit_ai_behavior().which_unit()),
      BehaviorType(ToBehaviorType(record.unit_ai_behavior().behavior_type())) {}

ValidatorUnitStats::ValidatorUnitStats(const Record& record)
    : ValidatorOfKind(record),
      WhichUnit(record.unit_stats().which_unit()),
      Air(UnitFilterExtensions::ReadFlag(record.unit_stats().air())) {}

}  // namespace QELM::Engine
