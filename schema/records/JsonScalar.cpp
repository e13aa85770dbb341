#include "schema/records/JsonScalar.h"

#include <fmt/format.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/strutil.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "platform/core/Errors.h"

namespace QELM::Records {
namespace {

using google::protobuf::Reflection;
using Platform::FormatError;

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number has to fill the whole text: "12 ", "+5" and an empty text give nullopt.
    const bool whole = error == std::errc() && end == text.data() + text.size();
    return whole ? std::optional(number) : std::nullopt;
}

double RealFromText(const std::string& text) {
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    if (text == "NaN") {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (text == "Infinity" || text == "-Infinity") {
        return text[0] == '-' ? -Infinity : Infinity;
    }
    const auto number = ParseNumber<double>(text);
    // from_chars also reads "inf" and "nan", so the finite check keeps the spellings above the
    // only ones for such values.
    if (!number || !std::isfinite(*number)) {
        throw FormatError(fmt::format("Invalid numeric value: {}", text));
    }
    return *number;
}

// A null becomes T's zero. Otherwise the value must hold exactly T, so true is no number and 1 is
// no bool. What it held is moved out, so the value is spent afterwards.
template <typename T>
T Take(const Field& field, JsonScalar& value) {
    if (std::holds_alternative<std::nullptr_t>(value)) {
        return T{};
    }
    if (T* held = std::get_if<T>(&value)) {
        return std::move(*held);
    }
    throw FormatError(DescribeExpected(field));
}

double ToDouble(const Field& field, JsonScalar& value) {
    if (const auto* integer = std::get_if<int64_t>(&value)) {
        return static_cast<double>(*integer);
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return RealFromText(*text);
    }
    return Take<double>(field, value);
}

float ToFloat(const Field& field, JsonScalar& value) {
    const double number = ToDouble(field, value);
    const auto narrowed = static_cast<float>(number);
    // 1e39 is finite as a double but infinite as a float, and is refused; a written "Infinity"
    // passes.
    if (std::isinf(narrowed) && !std::isinf(number)) {
        throw FormatError(fmt::format("Value out of range: {}", number));
    }
    return narrowed;
}

int64_t ToInt64(const Field& field, JsonScalar& value) {
    // A double holds only 53 bits, so plain digits must not pass through one.
    if (const auto* integer = std::get_if<int64_t>(&value)) {
        return *integer;
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        if (const auto integer = ParseNumber<int64_t>(*text)) {
            return *integer;
        }
    }
    // Left for this path are text such as "1e3", which gives 1000, reals such as 5.0, and null.
    // Digits too large for int64_t come here too and fail the range check.
    const double number = ToDouble(field, value);
    // NaN fails here, since it equals nothing. Infinity passes and is caught by the range check,
    // which must precede the cast: casting a double that int64_t cannot hold is undefined.
    if (number != std::trunc(number)) {
        throw FormatError(fmt::format("Value not an integer: {}", number));
    }
    if (std::abs(number) >= 0x1p63) {
        throw FormatError(fmt::format("Value out of range: {}", number));
    }
    return static_cast<int64_t>(number);
}

int32_t ToInt32(const Field& field, JsonScalar& value) {
    const int64_t number = ToInt64(field, value);
    if (!std::in_range<int32_t>(number)) {
        throw FormatError(fmt::format("Value out of range: {}", number));
    }
    return static_cast<int32_t>(number);
}

int ToEnumNumber(const Field& field, JsonScalar& value) {
    const auto* name = std::get_if<std::string>(&value);
    // Text is looked up only as a name, so "2" in quotes is refused while a bare 2 is taken,
    // without a check here that the enum has such a value.
    if (name == nullptr) {
        return ToInt32(field, value);
    }
    const auto* named = field.enum_type()->FindValueByName(*name);
    if (named == nullptr) {
        // Where the file writes the value is where its author has to look.
        throw FormatError(fmt::format("Invalid enum value: {} for enum type: {}", *name,
                                      field.enum_type()->full_name()),
                          Platform::LogKind::Plain, Platform::LogSubject::Used(*name));
    }
    return named->number();
}

std::string ToTextOrBytes(const Field& field, JsonScalar& value) {
    std::string text = Take<std::string>(field, value);
    if (field.type() != Field::TYPE_BYTES) {
        return text;
    }
    std::string bytes;
    // The second attempt takes the alphabet with '-' and '_' in place of '+' and '/'. "AQI=" gives
    // the bytes 1 and 2.
    if (!google::protobuf::Base64Unescape(text, &bytes) &&
        !google::protobuf::WebSafeBase64Unescape(text, &bytes)) {
        throw FormatError("Invalid base64 text");
    }
    return bytes;
}

template <typename T>
using Writer = void (Reflection::*)(Record*, const Field*, T) const;

// T is deduced from the setter, the adder and the value alike, so a converter has to return
// exactly the type that the reflection call takes, such as int for SetEnumValue.
template <typename T>
void Store(Record& record, const Field& field, Writer<T> set, Writer<T> add, T value) {
    (record.GetReflection()->*(field.is_repeated() ? add : set))(&record, &field, std::move(value));
}

}  // namespace

void StoreScalar(Record& record, const Field& field, JsonScalar value) {
    using R = Reflection;
    switch (field.cpp_type()) {
        case Field::CPPTYPE_INT32:
            return Store(record, field, &R::SetInt32, &R::AddInt32, ToInt32(field, value));
        case Field::CPPTYPE_INT64:
            return Store(record, field, &R::SetInt64, &R::AddInt64, ToInt64(field, value));
        case Field::CPPTYPE_DOUBLE:
            return Store(record, field, &R::SetDouble, &R::AddDouble, ToDouble(field, value));
        case Field::CPPTYPE_FLOAT:
            return Store(record, field, &R::SetFloat, &R::AddFloat, ToFloat(field, value));
        case Field::CPPTYPE_BOOL:
            return Store(record, field, &R::SetBool, &R::AddBool, Take<bool>(field, value));
        case Field::CPPTYPE_ENUM:
            return Store(record, field, &R::SetEnumValue, &R::AddEnumValue,
                         ToEnumNumber(field, value));
        case Field::CPPTYPE_STRING:
            return Store(record, field, &R::SetString, &R::AddString, ToTextOrBytes(field, value));
        // A message field ends here and is refused with "Expected an object".
        default: throw FormatError(DescribeExpected(field));
    }
}

std::string DescribeExpected(const Field& field) {
    switch (field.cpp_type()) {
        case Field::CPPTYPE_MESSAGE: return "Expected an object";
        case Field::CPPTYPE_BOOL: return "Expected true or false";
        case Field::CPPTYPE_STRING: return "Expected a string";
        case Field::CPPTYPE_ENUM: return "Expected the name or number of an enum value";
        default: return "Expected a number";
    }
}

}  // namespace QELM::Records
