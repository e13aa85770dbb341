/*
 * Evaluates expression trees by recursion. Evaulate looks at the kind of a node and calls the
 * matching GetValue, which evaluates its operands and combines them, down to the plain values that
 * read constants, random draws or the world. Operands of subtract, compare and logic-not are
 * narrower record types, which EvaluateChild handles. The nesting depth of named expressions is
 * the one piece of state that changes during an evaluation; it belongs to the context and stops
 * endless loops. ExpressionContextFactory builds contexts from systems it has looked up once.
 */
#include "engine/simulation/evaluators/ExpressionContext.h"

#include <algorithm>
#include <functional>

#include "engine/data/SharedData.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/spatial/GridPartitionSystem.h"
#include "engine/simulation/spawning/SpawnSystem.h"

namespace QELM::Engine {
namespace {

using Value = ExpressionValue;
using Records = ExpressionContext::Records;

// Ten levels are evaluated and the eleventh gives 0. A record A defined as A + 1 therefore ends at
// 10: the innermost A yields 0 and ten levels add 1 each.
constexpr int MaxNamedExpressionDepth = 10;

// Puts the number of the unexpected enumerator in the message. Being noreturn, it can end a
// function that has to return a value.
template <typename Enum>
[[noreturn]] void Reject(std::string_view complaint, Enum value) {
    throw Platform::Error(fmt::format("{} {}", complaint, static_cast<int>(value)));
}

/// A single operand keeps its kind, which starting from `whenEmpty` would not.
template <typename Record, typename Operation>
Value Fold(ExpressionContext& context, const Record& record, int whenEmpty, Operation operation) {
    if (record.expressions().empty()) {
        // Without operands there is nothing to start from, so the neutral value of the operation
        // is given: 1 for a product, 0 for a sum.
        return whenEmpty;
    }
    Value result = context.Evaulate(record.expressions(0));
    // Combines from left to right and evaluates all operands, even after a zero factor: 2, 3 and 4
    // multiply as 6, then 24. Skipping one would shift the random draws that follow.
    for (int i = 1; i < record.expressions_size(); ++i) {
        result = operation(result, context.Evaulate(record.expressions(i)));
    }
    return result;
}

// The left operand is evaluated in a statement of its own, so that its random draws come before
// those of the right one.
template <typename Record>
std::pair<Value, Value> EvaluateOperands(ExpressionContext& context, const Record& record) {
    const Value left = context.GetValue(record.left());
    return {left, context.GetValue(record.right())};
}

/// The three kinds of operand record offer ever longer runs of one list of choices.
template <typename Child>
Value EvaluateChild(ExpressionContext& context, const Child& child) {
    if (child.has_value()) {
        return context.GetValue(child.value());
    }
    if (child.has_divide()) {
        return context.GetValue(child.divide());
    }
    if (child.has_multiply()) {
        return context.GetValue(child.multiply());
    }
    // Some child types have no add or subtract. The compile-time test drops this block for them,
    // where the calls would not compile.
    if constexpr (requires { child.has_add(); }) {
        if (child.has_subtract()) {
            return context.GetValue(child.subtract());
        }
        if (child.has_add()) {
            return context.GetValue(child.add());
        }
    }
    if constexpr (requires { child.has_compare(); }) {
        if (child.has_compare()) {
            return context.GetValue(child.compare());
        }
    }
    // Reached with a kind set that no branch above took, which is an error, unlike a child with no
    // kind at all, which is 0.
    if (child.oneof_type_case() != Child::ONEOF_TYPE_NOT_SET) {
        Reject("Unknown expression type", child.oneof_type_case());
    }
    return 0;
}

}  // namespace

// Caster, source and target are copied into the context. The entities, the systems and the effect
// are merely referred to and must outlive it.
ExpressionContext::ExpressionContext(const Engine::EffectCaster& caster,
                                     const Engine::EffectSource& source, const Target& target,
                                     EntityManager& entities,
                                     Engine::SharedDataSystem& sharedDataSystem,
                                     Engine::GridPartitionSystem& gridPartitionSystem,
                                     Engine::SpawnSystem& spawnSystem, const EffectBase* effect)
    : EffectCaster(caster),
      EffectSource(source),
      EffectTarget(target),
      Effect(effect),
      Entities(entities),
      SharedDataSystem(sharedDataSystem),
      SharedData(sharedDataSystem.SharedData()),
      GridPartitionSystem(gridPartitionSystem),
      SpawnSystem(spawnSystem) {}

Value ExpressionContext::Evaulate(const Records::Expression& expression) {
    using Kind = Records::Expression;
    // The switch has no default, so a compiler can warn when a new kind is left out; a number
    // outside the known kinds falls through to Reject.
    switch (expression.oneof_type_case()) {
        case Kind::ONEOF_TYPE_NOT_SET: return true;
        case Kind::kValue: return GetValue(expression.value());
        case Kind::kDivide: return GetValue(expression.divide());
        case Kind::kMultiply: return GetValue(expression.multiply());
        case Kind::kSubtract: return GetValue(expression.subtract());
        case Kind::kAdd: return GetValue(expression.add());
        case Kind::kCompare: return GetValue(expression.compare());
        case Kind::kLogicNot: return GetValue(expression.logic_not());
        case Kind::kLogicAnd: return GetValue(expression.logic_and());
        case Kind::kLogicOr: return GetValue(expression.logic_or());
        case Kind::kNamedExpression: return GetValue(expression.named_expression());
    }
    Reject("Unhandled validator expression type", expression.oneof_type_case());
}

Value ExpressionContext::GetValue(const Records::DivideExpression& divide) {
    const auto [left, right] = EvaluateOperands(*this, divide);
    return left / right;
}

Value ExpressionContext::GetValue(const Records::MultiplyExpression& multiply) {
    return Fold(*this, multiply, 1, std::multiplies());
}

Value ExpressionContext::GetValue(const Records::SubtractExpression& subtract) {
    const auto [left, right] = EvaluateOperands(*this, subtract);
    return left - right;
}

Value ExpressionContext::GetValue(const Records::SubtractExpression::ChildExpression& child) {
    return EvaluateChild(*this, child);
}

Value ExpressionContext::GetValue(const Records::AddExpression& add) {
    return Fold(*this, add, 0, std::plus());
}

Value ExpressionContext::GetValue(const Records::CompareExpression& compare) {
    using Op = Records::CompareExpression;
    const auto [left, right] = EvaluateOperands(*this, compare);
    switch (compare.op()) {
        case Op::EQUAL: return left == right;
        case Op::NOT_EQUAL: return left != right;
        case Op::GREATER_THAN: return left > right;
        case Op::LESS_THAN: return left < right;
        // The two inclusive comparisons are the negations of the strict ones, so 3 against 3
        // passes both: neither 3 < 3 nor 3 > 3 holds.
        case Op::GREATER_OR_EQUAL: return !(left < right);
        case Op::LESS_OR_EQUAL: return !(left > right);
        default: Reject("Unknown op", compare.op());
    }
}

Value ExpressionContext::GetValue(const Records::CompareExpression::ChildExpression& child) {
    return EvaluateChild(*this, child);
}

Value ExpressionContext::GetValue(const Records::LogicNotExpression& logicNot) {
    return !GetValue(logicNot.expression()).AsBool();
}

Value ExpressionContext::GetValue(const Records::LogicNotExpression::ChildExpression& child) {
    return EvaluateChild(*this, child);
}

Value ExpressionContext::GetValue(const Records::LogicAndExpression& logicAnd) {
    // Stops at the first false operand, so later ones are not evaluated and draw no random
    // numbers. Without operands the result is true.
    return std::ranges::all_of(logicAnd.expressions(),
                               [&](const auto& operand) { return Evaulate(operand).AsBool(); });
}

Value ExpressionContext::GetValue(const Records::LogicOrExpression& logicOr) {
    // Stops at the first true operand in the same way. Without operands the result is false.
    return std::ranges::any_of(logicOr.expressions(),
                               [&](const auto& operand) { return Evaulate(operand).AsBool(); });
}

Value ExpressionContext::GetValue(const Records::NamedExpression& named) {
    // An unknown name gives 0 without a log entry, and is tested before the depth.
    if (!SharedData.ExpressionData.Exists(named.name())) {
        return 0;
    }
    if (m_namedExpressionDepth >= MaxNamedExpressionDepth) {
        Log::Error(
            "Named expression {} is evaulated at the depth of more than 10 (a chain of more than "
            "10 named expressions). You probably have an infinite loop.",
            named.name());
        return 0;
    }
    // The depth counts named expressions that are still open, not all that were evaluated. A sum
    // of twenty of them side by side goes no deeper than one level, since each closes before the
    // next opens.
    ++m_namedExpressionDepth;
    // The named record is evaluated in this same context, so it sees the same caster, source,
    // target and effect. The value is held until the depth is restored.
    const Value value = Evaulate(SharedData.ExpressionData[named.name()].Proto);
    --m_namedExpressionDepth;
    return value;
}

// The systems must already exist in the world, and the world must outlive the factory, which keeps
// plain pointers to them. Pointers, unlike references, also allow a default factory to be assigned
// later.
ExpressionContextFactory::ExpressionContextFactory(Platform::Ecs::World& world)
    : m_entities(&world.Entities()),
      m_sharedDataSystem(&world.GetExistingSystem<SharedDataSystem>()),
      m_gridPartitionSystem(&world.GetExistingSystem<GridPartitionSystem>()),
      m_spawnSystem(&world.GetExistingSystem<SpawnSystem>()) {}

// Dereferences the stored pointers, so a default factory must have been assigned from a real one
// first. Each context starts with a named expression depth of 0.
ExpressionContext ExpressionContextFactory::Make(const EffectCaster& caster,
                                                 const EffectSource& source, const Target& target,
                                                 const EffectBase* effect) const {
    return {
        caster,         source, target, *m_entities, *m_sharedDataSystem, *m_gridPartitionSystem,
        *m_spawnSystem, effect};
}

}  // namespace QELM::Engine
