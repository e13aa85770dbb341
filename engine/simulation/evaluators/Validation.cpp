/*
 * Decides whether a validator holds for a caster, source and target. `Validate` calls `Evaluate`,
 * which lets `ValidateInternal` pick the check for the validator's type and then applies the
 * negation. `Combine` calls `Evaluate` again for each member it needs and hands down a chain of
 * the combinations under way, so that a cycle is noticed. The empty verdict that marks a cycle
 * passes outwards unchanged, and `Validate` turns it into a no. `FirstFailingValidator` runs a
 * list through `Validate` until one fails.
 */
#include "engine/simulation/evaluators/Validation.h"

#include <algorithm>
#include <optional>

#include "engine/components/Components.h"
#include "engine/data/SharedData.h"
#include "engine/simulation/effects/EffectTargets.h"
#include "engine/simulation/spatial/GridPartitionSystem.h"
#include "engine/simulation/spawning/SpawnSystem.h"
#include "engine/simulation/weapons/WeaponSystemExtension.h"

namespace QELM::Engine {
namespace {

using UnitChoice = ValidatorBase::UnitChoice;
using HealthValueType = ValidatorBase::HealthValueType;

/// The combinations that are being evaluated, from the innermost outwards.
struct CombinePath {
    // Both members refer to things that belong to calls still running: each link lives on the
    // stack of its `Combine` call, so a path must not be kept after that call returns.
    const ValidatorBase& Validator;
    const CombinePath* Outer;
};

/// Empty once a cycle was met, which no negation or alternative further out may turn into a yes.
using Verdict = std::optional<bool>;

Verdict Evaluate(const ValidatorBase& validator, const ExpressionContext& context,
                 const CombinePath* path);

template <typename T>
bool Within(const RangeInterval<T>& range, T value) {
    // Both ends count: 3..5 accepts 3 and 5. A range whose `Min` lies above its `Max` accepts
    // nothing.
    return range.Min <= value && value <= range.Max;
}

/// Null when the role holds no unit.
template <typename Component>
const Component* ComponentOf(UnitChoice which, const ExpressionContext& context) {
    const auto unit = GetEffectUnit(context.Entities, which, context.EffectCaster,
                                    context.EffectSource, context.EffectTarget);
    // Null also stands for a unit without the component. The checks answer no in both cases, which
    // a validator's `Negate` turns into a yes.
    return unit ? context.Entities.TryGet<Component>(unit.Value) : nullptr;
}

/// The same, for the kinds in which making no choice means the target.
template <typename Component>
const Component* ComponentOfOrTarget(UnitChoice which, const ExpressionContext& context) {
    return which == Proto::EffectUnitTarget::NONE
               ? context.Entities.TryGet<Component>(context.EffectTarget.Entity)
               : ComponentOf<Component>(which, context);
}

/// The units around the target unit that the kind's filter lets through, that unit included; null
/// without one. The list lasts until the next search.
template <typename Kind, typename Record>
const std::vector<Entity>* SearchAroundTarget(const Kind& validator, const Record& record,
                                              const ExpressionContext& context) {
    // Static, so the next search for the same kind of validator reuses the list. Callers have to
    // finish with it before they evaluate another validator.
    static std::vector<Entity> found;
    const EntityManager& entities = context.Entities;
    const Entity center = context.EffectTarget.Entity;
    const auto* owner = entities.TryGet<UnitComponent>(center);
    // The filter below compares each unit found with the target's own `UnitComponent`, so without
    // one the search has no point of reference.
    if (owner == nullptr) {
        return nullptr;
    }
    const FP radius = WeaponSystemExtension::ExtendedRange(validator.Range, center, Entity::Null,
                                                           entities, record.distance_check_mode(),
                                                           record.distance_extend_mode());
    context.GridPartitionSystem.GetUnitsInCircle(entities.Get<PositionComponent>(center).Value,
                                                 radius, record.distance_check_mode(), found);
    std::erase_if(found, [&](Entity unit) {
        return !UnitFilterExtensions::Includes(validator.UnitFilter, *owner,
                                               entities.Get<UnitComponent>(unit),
                                               entities.Get<UnitStatsComponent>(unit));
    });
    return &found;
}

/// Whether the type says how to measure health. An unknown one is logged.
bool MeasuresHealth(HealthValueType type) {
    if (!Proto::Validator::ValidatorValueType_IsValid(type)) {
        Log::Error("Validator Error: Unhandled validator value type <{}>", static_cast<int>(type));
    }
    // Other known types answer no without a log entry. Callers ask this before `HealthIsInRange`,
    // which takes whatever is not `ABSOLUTE` as a fraction.
    return type == Proto::Validator::ABSOLUTE || type == Proto::Validator::PERCENTAGE;
}

template <typename Kind>
bool HealthIsInRange(const Kind& validator, const UnitHealthComponent& health) {
    const bool absolute = validator.ValueType == Proto::Validator::ABSOLUTE;
    return Within(validator.HealthValueRange, absolute ? health.CurHealth : health.Fraction());
}

bool Test(const ValidatorUnitWithinRange& validator, const ExpressionContext& context) {
    const auto* units = SearchAroundTarget(validator, validator.Proto.unit_within_range(), context);
    return units != nullptr && Within(validator.UnitCountRange, static_cast<int>(units->size()));
}

bool Test(const ValidatorNearbyUnitHealth& validator, const ExpressionContext& context) {
    const auto* units =
        SearchAroundTarget(validator, validator.Proto.nearby_unit_health(), context);
    // Two counts are tested: first all units found, then those whose health is in range. With 5
    // found, a `UnitCountRange` of 3..10, 2 of them in range and a `CheckHealthUnitRange` of 1..2,
    // the answer is yes.
    if (units == nullptr || !Within(validator.UnitCountRange, static_cast<int>(units->size()))) {
        return false;
    }
    const auto qualifies = [&](Entity unit) {
        return HealthIsInRange(validator, context.Entities.Get<UnitHealthComponent>(unit));
    };
    // With no way to measure health no unit qualifies, and the answer is yes just when
    // `CheckHealthUnitRange` contains 0.
    const auto count =
        MeasuresHealth(validator.ValueType) ? std::ranges::count_if(*units, qualifies) : 0;
    return Within(validator.CheckHealthUnitRange, static_cast<int>(count));
}

bool Test(const ValidatorHealthValue& validator, const ExpressionContext& context) {
    const auto* health = ComponentOfOrTarget<UnitHealthComponent>(validator.WhichUnit, context);
    // A type that measures nothing lets every unit with a health component pass here, unlike in
    // the count above, where it lets none qualify.
    return health != nullptr &&
           (!MeasuresHealth(validator.ValueType) || HealthIsInRange(validator, *health));
}

bool Test(const ValidatorTroopAmount& validator, const ExpressionContext& context) {
    const auto* troops =
        context.Entities.TryGet<Buffer<ChildrenEntityBufferElement>>(context.EffectTarget.Entity);
    // A target without a troop buffer counts as having 0 troops, not as a failure, so a range of
    // 0..2 accepts it.
    return Within(validator.TroopAmountRange, troops ? static_cast<int>(troops->size()) : 0);
}

// The context comes by value here, so what `Evaulate` changes in the context object itself stays
// in this copy. Any result but 0 is a yes, 0.25 included.
bool Test(const ValidatorExpression& validator, ExpressionContext context) {
    return context.Evaulate(validator.Expression).AsBool();
}

bool Test(const ValidatorUnitFilter& validator, const ExpressionContext& context) {
    const auto* unit = ComponentOf<UnitComponent>(validator.WhichUnit, context);
    return unit != nullptr && unit->UnitType() == validator.UnitFilter;
}

bool Test(const ValidatorUnitType& validator, const ExpressionContext& context) {
    const auto* unit = ComponentOf<UnitComponent>(validator.WhichUnit, context);
    return unit != nullptr && unit->TypeId() == validator.UnitRef.Id;
}

bool Test(const ValidatorUnitEngaged& validator, const ExpressionContext& context) {
    const auto* behavior = ComponentOfOrTarget<BehaviorComponent>(validator.WhichUnit, context);
    return behavior != nullptr && behavior->EngageStatus == EngageStatus::Engaged;
}

bool Test(const ValidatorLocationIsLane& validator, const ExpressionContext& context) {
    const auto position =
        GetEffectPosition(context.Entities, validator.Target, context.EffectCaster,
                          context.EffectSource, context.EffectTarget);
    // The position is tested before it is read, and height plays no part in the lookup.
    return position && context.SharedData.WaypointsData.IsInWaypoint(position.Value.xz());
}

bool Test(const ValidatorUnitAiBehavior& validator, const ExpressionContext& context) {
    const auto* behavior = ComponentOf<BehaviorComponent>(validator.WhichUnit, context);
    return behavior != nullptr && behavior->BehaviorType == validator.BehaviorType;
}

bool Test(const ValidatorUnitStats& validator, const ExpressionContext& context) {
    const auto* stats = ComponentOf<UnitStatsComponent>(validator.WhichUnit, context);
    return stats != nullptr &&
           UnitFilterExtensions::Accepts(validator.Air, stats->UnitState[UnitStateFlags::Air]);
}

bool WaveHasStarted(const SpawnSystem& spawner) {
    // An id above 1 is enough by itself. At 1 or below, the status has to be `Spawning` or
    // `Finished`.
    return spawner.CurrentWaveId() > 1 || spawner.Status() == SpawnStatus::Spawning ||
           spawner.Status() == SpawnStatus::Finished;
}

Verdict Combine(const ValidatorCombine& combine, const ExpressionContext& context,
                const CombinePath* outer) {
    // Compares objects, not ids, so it relies on the catalog giving the same object for an id each
    // time. Just the way outwards is searched: when A holds B and C and both hold D, D may be
    // evaluated twice without being a cycle.
    for (const CombinePath* step = outer; step != nullptr; step = step->Outer) {
        if (&step->Validator == &combine) {
            return std::nullopt;
        }
    }
    const CombinePath path{combine, outer};
    // The first member to give this answer settles the whole.
    const bool decisive = combine.Operation == Proto::Validator::Combine::OR;
    // `OR` stops at the first yes; any other operation stops at the first no, as an "and" does. An
    // empty list gives no for `OR` and yes otherwise.
    for (const DataReference& member : combine.ValidatorRefList) {
        const Verdict verdict =
            Evaluate(context.SharedData.ValidatorData.GetValidator(member.Id), context, &path);
        // Holds for the decisive answer and also for an empty verdict, since an empty optional
        // differs from both true and false. Member order therefore matters: an `OR` over a yes and
        // then a cycle gives yes, while the reverse order gives an empty verdict.
        if (verdict != !decisive) {
            return verdict;
        }
    }
    return !decisive;
}

Verdict ValidateInternal(const ValidatorBase& validator, const ExpressionContext& context,
                         const CombinePath* path) {
    // `None` and any value without a case reach the yes at the end, which `Negate` still reverses.
    // `Combine` alone needs the path.
    switch (validator.Type()) {
        case ValidatorType::None: break;
        case ValidatorType::UnitWithinRange:
            return Test(validator.As<ValidatorUnitWithinRange>(), context);
        case ValidatorType::NearbyUnitHealth:
            return Test(validator.As<ValidatorNearbyUnitHealth>(), context);
        case ValidatorType::HealthValue: return Test(validator.As<ValidatorHealthValue>(), context);
        case ValidatorType::TroopAmount: return Test(validator.As<ValidatorTroopAmount>(), context);
        case ValidatorType::Expression: return Test(validator.As<ValidatorExpression>(), context);
        case ValidatorType::UnitFilter: return Test(validator.As<ValidatorUnitFilter>(), context);
        case ValidatorType::UnitType: return Test(validator.As<ValidatorUnitType>(), context);
        case ValidatorType::Combine:
            return Combine(validator.As<ValidatorCombine>(), context, path);
        case ValidatorType::UnitEngaged: return Test(validator.As<ValidatorUnitEngaged>(), context);
        case ValidatorType::LocationIsLane:
            return Test(validator.As<ValidatorLocationIsLane>(), context);
        case ValidatorType::UnitAiBehavior:
            return Test(validator.As<ValidatorUnitAiBehavior>(), context);
        case ValidatorType::WaveStarted: return WaveHasStarted(context.SpawnSystem);
        case ValidatorType::UnitStats: return Test(validator.As<ValidatorUnitStats>(), context);
    }
    return true;
}

Verdict Evaluate(const ValidatorBase& validator, const ExpressionContext& context,
                 const CombinePath* path) {
    const Verdict verdict = ValidateInternal(validator, context, path);
    // A yes with `Negate` set gives `true != true`, which is a no. An empty verdict has no answer
    // to reverse and is passed on as it is.
    return verdict ? Verdict(*verdict != validator.Negate) : verdict;
}

}  // namespace

bool Validate(const ValidatorBase& validator, const ExpressionContext& context) {
    return Evaluate(validator, context, nullptr).value_or(false);
}

const DataReference* FirstFailingValidator(std::span<const DataReference> validators,
                                           const ExpressionContext& context) {
    const ValidatorData& catalog = context.SharedData.ValidatorData;
    for (const DataReference& reference : validators) {
        // A name that the catalog does not know must not let everything through.
        if (!catalog.Exists(reference.Id) ||
            !Validate(catalog.GetValidator(reference.Id), context)) {
            // Points into the caller's own storage, so it lasts just as long as that does.
            return &reference;
        }
    }
    return nullptr;
}

}  // namespace QELM::Engine
