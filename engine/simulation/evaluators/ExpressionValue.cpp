/*
 * Turns constants of expression data into values and does arithmetic on them. The four operators
 * go through `Combine`, a whole division by 0 excepted, and it picks fixed point or 64-bit whole
 * numbers from the kinds of both sides. Conversions all pass through `AsFP`, so a new kind has to
 * be added there as well as in `FromProto`.
 */
#include "engine/simulation/evaluators/ExpressionValue.h"

#include <cstdint>
#include <functional>

namespace QELM::Engine {

ExpressionValue ExpressionValue::FromProto(
    const Proto::ValidatorExpressions::ConstantValue& constant) {
    using Constant = Proto::ValidatorExpressions::ConstantValue;
    switch (constant.oneof_value_type_case()) {
        case Constant::ONEOF_VALUE_TYPE_NOT_SET: return 0;
        case Constant::kBoolValue: return constant.bool_value();
        case Constant::kInt32Value: return constant.int32_value();
        case Constant::kDoubleValue: return FP(constant.double_value());
    }
    throw Platform::Error(fmt::format("Unhandled value type: {}",
                                      static_cast<int>(constant.oneof_value_type_case())));
}

bool ExpressionValue::AsBool() const {
    // Compared in fixed point, so 0.25 counts as true, where `AsInt` would round it down to 0.
    return AsFP() != FP::Zero;
}

int ExpressionValue::AsInt() const {
    return AsFP().AsInt();
}

FP ExpressionValue::AsFP() const {
    switch (m_type) {
        case ValueType::Bool: return m_boolValue ? FP::One : FP::Zero;
        case ValueType::Int32: return m_int32Value;
        case ValueType::Double: return m_doubleValue;
    }
    throw Platform::Error(fmt::format("Unhandled value type {}", static_cast<int>(m_type)));
}

template <typename Operation>
ExpressionValue ExpressionValue::Combine(const ExpressionValue& other, Operation operation) const {
    if (m_type == ValueType::Double || other.m_type == ValueType::Double) {
        return operation(AsFP(), other.AsFP());
    }
    // No operation on two 32-bit numbers overflows 64 bits, and narrowing the result wraps it.
    return static_cast<int>(operation(int64_t{AsInt()}, int64_t{other.AsInt()}));
}

ExpressionValue ExpressionValue::operator+(const ExpressionValue& other) const {
    return Combine(other, std::plus());
}

ExpressionValue ExpressionValue::operator-(const ExpressionValue& other) const {
    return Combine(other, std::minus());
}

ExpressionValue ExpressionValue::operator*(const ExpressionValue& other) const {
    return Combine(other, std::multiplies());
}

ExpressionValue ExpressionValue::operator/(const ExpressionValue& other) const {
    // The kinds matter before the divisor does: a `Double` of 0.5 rounds down to 0 as a whole
    // number, yet is a proper divisor in fixed point.
    const bool whole = m_type != ValueType::Double && other.m_type != ValueType::Double;
    if (whole && other.AsInt() == 0) {
        return 0;
    }
    return Combine(other, std::divides());
}

}  // namespace QELM::Engine
