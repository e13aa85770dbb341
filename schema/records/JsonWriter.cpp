#include <fmt/format.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/strutil.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "schema/records/JsonForm.h"
#include "schema/records/MapFields.h"

namespace QELM::Records {
namespace {

using google::protobuf::Reflection;

std::string Quoted(std::string_view text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

template <typename Real>
std::string FromReal(Real value) {
    if (std::isfinite(value)) {
        return fmt::format("{}", value);
    }
    return Quoted(std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity");
}

std::string FromEnum(const EnumType& type, int number) {
    const auto* value = type.FindValueByNumber(number);
    return value != nullptr ? Quoted(value->name()) : std::to_string(number);
}

std::string FromTextOrBytes(const Field& field, const std::string& value) {
    if (field.type() != Field::TYPE_BYTES) {
        return Quoted(value);
    }
    std::string encoded;
    google::protobuf::Base64Escape(value, &encoded);
    return Quoted(encoded);
}

std::string Enclosed(char open, const std::vector<std::string>& items, char close) {
    return items.empty() ? fmt::format("{} {}", open, close)
                         : fmt::format("{} {} {}", open, fmt::join(items, ", "), close);
}

/// The value of a singular field, or the element `index` of a list.
std::string FromValue(const Record& record, const Field& field, int index, EmptyCollections empty) {
    const Reflection& reflection = *record.GetReflection();
    const auto read = [&](auto singular, auto element) {
        return field.is_repeated() ? (reflection.*element)(record, &field, index)
                                   : (reflection.*singular)(record, &field);
    };
    using R = Reflection;
    switch (field.cpp_type()) {
        case Field::CPPTYPE_INT32: return std::to_string(read(&R::GetInt32, &R::GetRepeatedInt32));
        case Field::CPPTYPE_INT64:
            return Quoted(std::to_string(read(&R::GetInt64, &R::GetRepeatedInt64)));
        case Field::CPPTYPE_DOUBLE: return FromReal(read(&R::GetDouble, &R::GetRepeatedDouble));
        case Field::CPPTYPE_FLOAT: return FromReal(read(&R::GetFloat, &R::GetRepeatedFloat));
        case Field::CPPTYPE_BOOL: return read(&R::GetBool, &R::GetRepeatedBool) ? "true" : "false";
        case Field::CPPTYPE_ENUM:
            return FromEnum(*field.enum_type(), read(&R::GetEnumValue, &R::GetRepeatedEnumValue));
        case Field::CPPTYPE_STRING:
            return FromTextOrBytes(field, read(&R::GetString, &R::GetRepeatedString));
        case Field::CPPTYPE_MESSAGE:
            return ToJson(field.is_repeated() ? reflection.GetRepeatedMessage(record, &field, index)
                                              : reflection.GetMessage(record, &field),
                          empty);
        default:
            throw Platform::ArgumentError(
                fmt::format("{} is unsigned, which no record may be.", field.full_name()));
    }
}

std::string FromField(const Record& record, const Field& field, EmptyCollections empty) {
    if (!field.is_repeated()) {
        return FromValue(record, field, 0, empty);
    }
    std::vector<std::string> items;
    if (IsMap(field)) {
        for (const MapEntry& entry : MapEntries(record, field)) {
            items.push_back(Quoted(entry.Key) + ": " + ToJson(*entry.Value, empty));
        }
        return Enclosed('{', items, '}');
    }
    for (int i = 0; i < record.GetReflection()->FieldSize(record, &field); ++i) {
        items.push_back(FromValue(record, field, i, empty));
    }
    return Enclosed('[', items, ']');
}

std::vector<const Field*> FieldsToWrite(const Record& record, EmptyCollections empty) {
    const Reflection& reflection = *record.GetReflection();
    const RecordType& type = *record.GetDescriptor();
    std::vector<const Field*> fields;
    for (int i = 0; i < type.field_count(); ++i) {
        const Field* field = type.field(i);
        if (field->is_repeated()
                ? empty == EmptyCollections::Write || reflection.FieldSize(record, field) > 0
                : reflection.HasField(record, field)) {
            fields.push_back(field);
        }
    }
    std::ranges::sort(fields, {}, &Field::number);
    return fields;
}

}  // namespace

std::string ToJson(const Record& record, EmptyCollections empty) {
    std::vector<std::string> members;
    for (const Field* field : FieldsToWrite(record, empty)) {
        members.push_back(Quoted(field->json_name()) + ": " + FromField(record, *field, empty));
    }
    return Enclosed('{', members, '}');
}

}  // namespace QELM::Records
