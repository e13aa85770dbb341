#pragma once

#include <string>
#include <vector>

#include "engine/components/BehaviorComponents.h"
#include "engine/data/catalog/DataReference.h"
#include "engine/data/catalog/GameData.h"
#include "engine/data/units/UnitFilter.h"

/// The validators as data, one class for each kind. Evaluating one needs the world, so that is the
/// simulation's job. Ranges include both bounds; an absent range is 0..0.
namespace QELM::Engine {

enum class ValidatorType {
    None,
    UnitWithinRange,
    NearbyUnitHealth,
    HealthValue,
    TroopAmount,
    Expression,
    UnitFilter,
    UnitType,
    Combine,
    UnitEngaged,
    LocationIsLane,
    UnitAiBehavior,
    WaveStarted,
    UnitStats,
};

/// A named yes-or-no test on the situation of an effect, an ability or a behaviour.
struct ValidatorBase {
    using UnitChoice = Engine::Proto::EffectUnitTarget::Type;
    using HealthValueType = Engine::Proto::Validator::ValidatorValueType;

    explicit ValidatorBase(const Engine::Proto::Validator& record)
        : Negate(record.negate()), Proto(record) {}
    virtual ~ValidatorBase() = default;

    virtual ValidatorType Type() const = 0;

    /// Runs once at load, to resolve what the validator names.
    virtual bool Validate(SharedData& /*sharedData*/) { return true; }

    /// This validator as the class of its kind. Throws an InvalidCastError for another class.
    template <typename T>
    const T& As() const {
        if (Type() != T::Kind) {
            ThrowWrongKind();
        }
        return static_cast<const T&>(*this);
    }

    int Id = 0;
    /// Whether the kind's test is inverted.
    bool Negate;
    std::string Name;
    /// The two searching kinds read their distance modes from here.
    const Engine::Proto::Validator& Proto;

private:
    [[noreturn]] void ThrowWrongKind() const;
};

/// Base of the one class that stands for `Which`.
template <ValidatorType Which>
struct ValidatorOfKind : ValidatorBase {
    static constexpr ValidatorType Kind = Which;

    using ValidatorBase::ValidatorBase;

    ValidatorType Type() const final { return Kind; }
};

/// Always holds. It is entry 0, and so what an unresolved reference leads to.
struct ValidatorNone final : ValidatorOfKind<ValidatorType::None> {
    ValidatorNone() : ValidatorOfKind(Engine::Proto::Validator::default_instance()) {}
};

/// Counts the units around the target.
struct ValidatorUnitWithinRange final : ValidatorOfKind<ValidatorType::UnitWithinRange> {
    explicit ValidatorUnitWithinRange(const Engine::Proto::Validator& record);

    Engine::UnitFilter UnitFilter;
    FP Range;
    RangeInterval<int> UnitCountRange;
};

/// Counts the units around the target, and those of them whose health is in a range.
struct ValidatorNearbyUnitHealth final : ValidatorOfKind<ValidatorType::NearbyUnitHealth> {
    explicit ValidatorNearbyUnitHealth(const Engine::Proto::Validator& record);

    Engine::UnitFilter UnitFilter;
    FP Range;
    HealthValueType ValueType;
    RangeInterval<int> UnitCountRange;
    RangeInterval<FP> HealthValueRange;
    RangeInterval<int> CheckHealthUnitRange;
};

struct ValidatorHealthValue final : ValidatorOfKind<ValidatorType::HealthValue> {
    explicit ValidatorHealthValue(const Engine::Proto::Validator& record);

    UnitChoice WhichUnit;
    HealthValueType ValueType;
    RangeInterval<FP> HealthValueRange;
};

/// Counts the target's children.
struct ValidatorTroopAmount final : ValidatorOfKind<ValidatorType::TroopAmount> {
    explicit ValidatorTroopAmount(const Engine::Proto::Validator& record);

    RangeInterval<int> TroopAmountRange;
};

struct ValidatorExpression final : ValidatorOfKind<ValidatorType::Expression> {
    explicit ValidatorExpression(const Engine::Proto::Validator& record);

    const Engine::Proto::ValidatorExpressions::Expression& Expression;
};

/// Tells units, missiles and structures apart.
struct ValidatorUnitFilter final : ValidatorOfKind<ValidatorType::UnitFilter> {
    explicit ValidatorUnitFilter(const Engine::Proto::Validator& record);

    UnitType UnitFilter;
    UnitChoice WhichUnit;
};

struct ValidatorUnitType final : ValidatorOfKind<ValidatorType::UnitType> {
    explicit ValidatorUnitType(const Engine::Proto::Validator& record);

    bool Validate(SharedData& sharedData) override;

    DataReference UnitRef;
    UnitChoice WhichUnit;
};

struct ValidatorCombine final : ValidatorOfKind<ValidatorType::Combine> {
    explicit ValidatorCombine(const Engine::Proto::Validator& record);

    bool Validate(SharedData& sharedData) override;

    /// Logs that the record lists nothing, if that is so.
    void ReportIfEmpty() const;

    Engine::Proto::Validator::Combine::CombineOperation Operation;
    /// Without the unknown names. Cycles are logged but stay: evaluation has to guard itself.
    std::vector<DataReference> ValidatorRefList;
};

struct ValidatorUnitEngaged final : ValidatorOfKind<ValidatorType::UnitEngaged> {
    explicit ValidatorUnitEngaged(const Engine::Proto::Validator& record);

    UnitChoice WhichUnit;
};

struct ValidatorLocationIsLane final : ValidatorOfKind<ValidatorType::LocationIsLane> {
    explicit ValidatorLocationIsLane(const Engine::Proto::Validator& record);

    Engine::Proto::EffectTarget::Type Target;
};

struct ValidatorUnitAiBehavior final : ValidatorOfKind<ValidatorType::UnitAiBehavior> {
    explicit ValidatorUnitAiBehavior(const Engine::Proto::Validator& record);

    UnitChoice WhichUnit;
    Engine::BehaviorType BehaviorType;
};

struct ValidatorWaveStarted final : ValidatorOfKind<ValidatorType::WaveStarted> {
    using ValidatorOfKind::ValidatorOfKind;
};

struct ValidatorUnitStats final : ValidatorOfKind<ValidatorType::UnitStats> {
    explicit ValidatorUnitStats(const Engine::Proto::Validator& record);

    UnitChoice WhichUnit;
    UnitFilterFlag Air;
};

}  // namespace QELM::Engine
