/*
 * Looks up host sites by name, numbers event and timer names, and works out the value of rule
 * expressions for one actor. Expressions are trees, so the GetValue overloads call each other down
 * to a constant, a variable or a random draw. Variables are read from this node alone, not from
 * its parent. Draws go through the Controller, which must be set before a random expression is
 * evaluated.
 */
#include "engine/presentation/actors/ActorNode.h"

#include "engine/presentation/controllers/BaseActorController.h"

namespace QELM::Engine::Presentation {

// The translated name is also what the children receive, which is why an alias holds downwards.
// Each node translates once: with a to b and b to c on the same node, a search for a looks for b
// here, but a child with b to c goes on to look for c. The node's own sites win over those of its
// descendants, and the first child tree with a match ends the search.
FoundSite ActorNode::FindHostSiteInTree(std::string_view name) {
    if (const auto alias = Aliases.find(name); alias != Aliases.end()) {
        name = alias->second;
    }
    if (const auto site = HostSites.find(name); site != HostSites.end()) {
        return {this, site->second};
    }
    for (ActorNode* child : Children) {
        if (const FoundSite found = child->FindHostSiteInTree(name)) {
            return found;
        }
    }
    return {};
}

// A known name keeps its number; a new one gets the map's size plus 1, so the third distinct name
// gets 3. This relies on entries staying in the map, since after an erase the size would lead to a
// number already in use.
int ActorNode::AllocateEventId(const std::string& name) {
    return EventIds.try_emplace(name, static_cast<int>(EventIds.size()) + 1).first->second;
}

// LastTimerId moves only for a new name, and both maps are then filled together, so a number can
// be turned back into its name.
int ActorNode::AllocateTimerId(const std::string& name) {
    const auto [entry, isNew] = TimerNameToIds.try_emplace(name, LastTimerId + 1);
    if (isNew) {
        TimerIdToNames[++LastTimerId] = name;
    }
    return entry->second;
}

FP ActorNode::GetValue(const Expressions::Expression& expression) const {
    using Kind = Expressions::Expression;
    switch (expression.oneof_type_case()) {
        case Kind::kCompare: return GetValue(expression.compare());
        case Kind::kConstant: return GetValue(expression.constant());
        case Kind::kVariable: return GetValue(expression.variable());
        case Kind::kAdd: return GetValue(expression.add());
        case Kind::kIf: return GetValue(expression.if_());
        case Kind::kRandomInt: return GetValue(expression.random_int());
        default: return FP::Zero;
    }
}

// Both sides are evaluated before the operator is looked at, so random operands on either side are
// drawn even when the result is 0.
FP ActorNode::GetValue(const Expressions::CompareExpression& compare) const {
    const FP left = GetValue(compare.left());
    const FP right = GetValue(compare.right());
    switch (compare.op()) {
        case Expressions::CompareExpression::EQUAL: return left == right ? FP::One : FP::Zero;
        case Expressions::CompareExpression::NOT_EQUAL: return left != right ? FP::One : FP::Zero;
        default: return FP::Zero;
    }
}

FP ActorNode::GetValue(const Expressions::AddExpression& sum) const {
    FP total;
    for (const Expressions::Expression& term : sum.expressions()) {
        total += GetValue(term);
    }
    return total;
}

// The values are evaluated only when the condition is not 0, so a failed condition spends none of
// their random draws.
FP ActorNode::GetValue(const Expressions::IfExpression& conditional) const {
    return GetValue(conditional.condition()) != 0 ? GetValue(conditional.values()) : FP::Zero;
}

FP ActorNode::GetValue(const Expressions::IfExpression::Condition& condition) const {
    using Kind = Expressions::IfExpression::Condition;
    switch (condition.oneof_condition_case()) {
        case Kind::kCompare: return GetValue(condition.compare());
        case Kind::kConstant: return GetValue(condition.constant());
        case Kind::kVariable: return GetValue(condition.variable());
        case Kind::kAdd: return GetValue(condition.add());
        default: return FP::Zero;
    }
}

FP ActorNode::GetValue(const Expressions::Value& operand) const {
    switch (operand.value_type_case()) {
        case Expressions::Value::kConstant: return GetValue(operand.constant());
        case Expressions::Value::kVariable: return GetValue(operand.variable());
        case Expressions::Value::kRandomInt: return GetValue(operand.random_int());
        default: return FP::Zero;
    }
}

FP ActorNode::GetValue(const Expressions::ConstantValue& constant) const {
    return constant.value();
}

// Reading an unset variable gives 0 and does not create it.
FP ActorNode::GetValue(const Expressions::VariableValue& variable) const {
    const auto found = Variables.find(variable.name());
    return found != Variables.end() ? found->second : FP::Zero;
}

// An empty or reversed range gives its minimum without a draw: 5 to 5 gives 5, and 7 to 3 gives 7.
FP ActorNode::GetValue(const Expressions::RandomIntValue& range) const {
    return range.min_value() >= range.max_value()
               ? range.min_value()
               : Controller->RandomInt(range.min_value(), range.max_value());
}

}  // namespace QELM::Engine::Presentation
