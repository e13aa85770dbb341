/*
 * Moves data between protobuf records and untyped values through reflection, choosing the typed
 * getter or setter by the field's C++ type. Single plain values go through ReadPlain and
 * WritePlain, while whole tables go down through Fill, FillField and FillList, which call one
 * another for nested data. Those three write only into a new record, made by Assign or AssignField
 * and then swapped or merged into the real one. So a value that does not fit throws before the
 * real record changes, and a value may be a view into the record it is assigned to.
 */
#include "game/shell/records/FieldValues.h"

#include <fmt/format.h>
#include <google/protobuf/message.h>

#include "game/shell/records/RecordView.h"
#include "schema/records/MapFields.h"

namespace QELM::TarnWick::FieldValues {
namespace {

using google::protobuf::Reflection;
using Platform::FromValue;
using Platform::Value;
using Records::Field;
using Records::Record;

/// One field, or one element of it, with reflection's three ways to write folded into one.
struct Slot {
    Record& Owner;
    const Field& Of;
    // Empty for a field that is not a list; otherwise counted from 0.
    std::optional<int> Index;

    template <typename T>
    using Setter = void (Reflection::*)(Record*, const Field*, T) const;
    template <typename T>
    using ElementSetter = void (Reflection::*)(Record*, const Field*, int, T) const;

    // Without an index it sets the field, with one inside the list it replaces that element, and
    // with one past the end it appends. In a list of 3, index 1 replaces the second element and
    // index 3 adds a fourth. Setting and appending have the same signature, so both use Setter.
    template <typename T>
    void Write(T value, Setter<T> set, ElementSetter<T> setElement, Setter<T> add) const {
        const Reflection& reflection = *Owner.GetReflection();
        if (!Index) {
            (reflection.*set)(&Owner, &Of, std::move(value));
        } else if (*Index < reflection.FieldSize(Owner, &Of)) {
            (reflection.*setElement)(&Owner, &Of, *Index, std::move(value));
        } else {
            (reflection.*add)(&Owner, &Of, std::move(value));
        }
    }
};

// Text is looked up as a member's exact name, and an unknown name throws. Any other value is
// converted to an int and passed on without a look-up among the members.
int EnumNumber(const Field& field, const Value& value) {
    if (!value.Is(Value::Kind::Text)) {
        return FromValue<int>(value);
    }
    const auto* member = field.enum_type()->FindValueByName(value.AsText());
    if (!member) {
        throw Platform::ArgumentError(
            fmt::format("{} has no member {}", field.enum_type()->full_name(), value.AsText()));
    }
    return member->number();
}

[[noreturn]] void RejectType(const Field& field) {
    throw Platform::InvalidCastError(
        fmt::format("{} is of the unsupported type {}", field.full_name(), field.type_name()));
}

/// Lua's empty table arrives as a list.
const Value::Record& MembersOf(const Value& table) {
    // Static because a reference to it is returned.
    static const Value::Record None;
    return table.Is(Value::Kind::List) && table.AsList().empty() ? None : table.AsRecord();
}

/// `record` is a fresh one that no view leads into, so the value cannot be a part of it.
void FillField(Record& record, const Field& field, const Value& value);

void Fill(Record& record, const Value& value) {
    if (const RecordView* view = value.Unbox<RecordView>()) {
        // The record is still empty here, so merging the view's record into it amounts to a copy.
        Records::Merge(record, view->Read());
        return;
    }
    for (const auto& [name, member] : MembersOf(value)) {
        const Field* field = record.GetDescriptor()->FindFieldByName(name);
        if (!field) {
            throw Platform::KeyNotFoundError(
                fmt::format("{} has no field \"{}\"", record.GetTypeName(), name));
        }
        FillField(record, *field, member);
    }
}

void FillList(Record& record, const Field& field, const Value::List& elements) {
    int index = 0;
    for (const Value& element : elements) {
        if (HoldsRecords(field)) {
            Fill(*record.GetReflection()->AddMessage(&record, &field), element);
        } else {
            // The list starts empty and grows by one with each write, so the index always equals
            // its size and Slot appends.
            WritePlain(record, field, index++, element);
        }
    }
}

// Each level of nesting passes a failure on with its own field's name, so an error deep in a table
// can be traced to its place.
void FillField(Record& record, const Field& field, const Value& value) try {
    // Has to come before the test for lists, because protobuf counts a map as a repeated field
    // too.
    if (Records::IsMap(field)) {
        for (const auto& [key, entry] : MembersOf(value)) {
            Fill(Records::FindOrAddInMap(record, field, key), entry);
        }
    } else if (field.is_repeated()) {
        FillList(record, field, value.AsList());
    } else if (HoldsRecords(field)) {
        Fill(*record.GetReflection()->MutableMessage(&record, &field), value);
    } else {
        WritePlain(record, field, std::nullopt, value);
    }
} catch (const Platform::Error&) {
    Platform::Detail::RethrowAt(field.name());
}

}  // namespace

// Looks only at the type of the elements, so it is also true for a list of records and for a map.
// Callers that mean a single record must check is_repeated as well.
bool HoldsRecords(const Field& field) {
    return field.cpp_type() == Field::CPPTYPE_MESSAGE;
}

// Unsigned integers have no case here or in WritePlain, so they are rejected, as records are.
Value ReadPlain(const Record& record, const Field& field, std::optional<int> index) {
    using R = Reflection;
    const auto read = [&](auto get, auto getElement) -> Value {
        const R& reflection = *record.GetReflection();
        return index ? (reflection.*getElement)(record, &field, *index)
                     : (reflection.*get)(record, &field);
    };
    switch (field.cpp_type()) {
        case Field::CPPTYPE_INT32: return read(&R::GetInt32, &R::GetRepeatedInt32);
        case Field::CPPTYPE_INT64: return read(&R::GetInt64, &R::GetRepeatedInt64);
        case Field::CPPTYPE_FLOAT: return read(&R::GetFloat, &R::GetRepeatedFloat);
        case Field::CPPTYPE_DOUBLE: return read(&R::GetDouble, &R::GetRepeatedDouble);
        case Field::CPPTYPE_BOOL: return read(&R::GetBool, &R::GetRepeatedBool);
        case Field::CPPTYPE_ENUM: return read(&R::GetEnumValue, &R::GetRepeatedEnumValue);
        case Field::CPPTYPE_STRING: return read(&R::GetString, &R::GetRepeatedString);
        default: RejectType(field);
    }
}

// The value is converted before Slot touches the record, so one that does not convert leaves the
// field as it was.
void WritePlain(Record& record, const Field& field, std::optional<int> index, const Value& value) {
    using R = Reflection;
    const Slot slot{record, field, index};
    switch (field.cpp_type()) {
        case Field::CPPTYPE_INT32:
            return slot.Write(FromValue<int>(value), &R::SetInt32, &R::SetRepeatedInt32,
                              &R::AddInt32);
        case Field::CPPTYPE_INT64:
            return slot.Write(value.AsInteger(), &R::SetInt64, &R::SetRepeatedInt64, &R::AddInt64);
        case Field::CPPTYPE_FLOAT:
            return slot.Write(FromValue<float>(value), &R::SetFloat, &R::SetRepeatedFloat,
                              &R::AddFloat);
        case Field::CPPTYPE_DOUBLE:
            return slot.Write(value.AsReal(), &R::SetDouble, &R::SetRepeatedDouble, &R::AddDouble);
        case Field::CPPTYPE_BOOL:
            return slot.Write(value.AsBool(), &R::SetBool, &R::SetRepeatedBool, &R::AddBool);
        case Field::CPPTYPE_ENUM:
            return slot.Write(EnumNumber(field, value), &R::SetEnumValue, &R::SetRepeatedEnumValue,
                              &R::AddEnumValue);
        case Field::CPPTYPE_STRING:
            return slot.Write<std::string>(value.AsText(), &R::SetString, &R::SetRepeatedString,
                                           &R::AddString);
        default: RejectType(field);
    }
}

void Assign(Record& record, const Value& value) {
    const std::unique_ptr<Record> fresh(record.New());
    Fill(*fresh, value);
    // The old contents move into the temporary record and are freed with it.
    record.GetReflection()->Swap(&record, fresh.get());
}

void AssignField(Record& record, const Field& field, const Value& value) {
    const std::unique_ptr<Record> fresh(record.New());
    if (!value.IsNil()) {
        FillField(*fresh, field, value);
    }
    // Merging adds to a list instead of replacing it: without the clear, assigning {3} over {1, 2}
    // would give {1, 2, 3}. For nil the new record is empty, so the clear is all that happens. It
    // comes after the fill because the value may be a view of this very field.
    record.GetReflection()->ClearField(&record, &field);
    Records::Merge(record, *fresh);
}

}  // namespace QELM::TarnWick::FieldValues
