#pragma once

#include "engine/common/Types.h"
#include "qelm/engine/expression.pb.h"

namespace QELM::Engine {

/// What an expression comes to: a flag, a whole number or a fixed-point number.
///
/// Operations work in fixed point when either side is a `Double`, and otherwise in 32-bit whole
/// numbers, which wrap and give 0 for a division by 0.
class ExpressionValue {
public:
    /// `Double` is what the data calls a fixed-point number.
    enum class ValueType { Bool, Int32, Double };

    ExpressionValue(bool value) : m_type(ValueType::Bool), m_boolValue(value) {}
    ExpressionValue(int value) : m_type(ValueType::Int32), m_int32Value(value) {}
    ExpressionValue(FP value) : m_type(ValueType::Double), m_doubleValue(value) {}

    /// A constant without a kind is the whole number 0.
    static ExpressionValue FromProto(const Proto::ValidatorExpressions::ConstantValue& constant);

    ValueType Type() const { return m_type; }

    bool AsBool() const;
    /// Rounds down.
    int AsInt() const;
    FP AsFP() const;

    ExpressionValue operator+(const ExpressionValue& other) const;
    ExpressionValue operator-(const ExpressionValue& other) const;
    ExpressionValue operator*(const ExpressionValue& other) const;
    ExpressionValue operator/(const ExpressionValue& other) const;

    // Every whole number has an exact fixed-point form, so one comparison serves all kinds.
    bool operator==(const ExpressionValue& other) const { return AsFP() == other.AsFP(); }
    bool operator<(const ExpressionValue& other) const { return AsFP() < other.AsFP(); }
    bool operator>(const ExpressionValue& other) const { return other < *this; }

private:
    template <typename Operation>
    ExpressionValue Combine(const ExpressionValue& other, Operation operation) const;

    ValueType m_type;
    bool m_boolValue = false;
    int m_int32Value = 0;
    FP m_doubleValue;
};

}  // namespace QELM::Engine
