/*
 * Changes one number inside a record, found by a path of field names, list indexes and map keys.
 * ChangeNumberAt walks the path with Enter, one Place per segment, then reads the number, passes
 * it to the callback and writes the result back. In items.2.count, for example, the walk goes from
 * a list to its third record and on to a plain field. Only int32, float and double fields can be
 * changed.
 */
#include "game/shell/records/NumberPath.h"

#include <fmt/format.h>
#include <google/protobuf/message.h>

#include "game/shell/records/FieldValues.h"
#include "game/shell/records/RecordView.h"
#include "platform/core/Text.h"
#include "schema/records/MapFields.h"

namespace QELM::TarnWick {
namespace {

using Platform::InvalidCastError;
using Platform::Value;
using Records::Field;

/// How far a walk has come: a record, one of its fields, or an element of that.
struct Place {
    // Without a Member the place is Owner itself. With one it is that field of Owner, and with an
    // Index as well it is one plain element of the list.
    RecordView Owner;
    const Field* Member = nullptr;
    std::optional<int> Index;

    bool IsCollection() const { return Member && Member->is_repeated() && !Index; }
};

// A single sub-record becomes the new Owner, so the next segment is looked up inside it. Plain
// fields, lists and maps stay as a Member of the present one.
Place EnterField(const RecordView& record, const std::string& name) {
    const Field& field = record.FieldNamed(name);
    const bool isRecord = FieldValues::HoldsRecords(field) && !field.is_repeated();
    return isRecord ? Place{record.Child(field)} : Place{record, &field};
}

Place EnterElement(const Place& list, int index) {
    const Records::Record& owner = list.Owner.Read();
    // Counts from 0, unlike the lists in Lua, and never appends: a list of 3 takes 0 to 2.
    if (index < 0 || index >= owner.GetReflection()->FieldSize(owner, list.Member)) {
        throw Platform::ArgumentOutOfRangeError(
            fmt::format("{} has no element {}", list.Member->name(), index));
    }
    return FieldValues::HoldsRecords(*list.Member) ? Place{list.Owner.Child(*list.Member, index)}
                                                   : Place{list.Owner, list.Member, index};
}

Place Enter(const Place& place, const std::string& segment) {
    const bool isMap = place.IsCollection() && Records::IsMap(*place.Member);
    // A segment that parses as a whole number is only ever a list index, so it is refused on a
    // record or a map.
    if (const auto index = Platform::Text::ParseInt(segment)) {
        if (!place.IsCollection() || isMap) {
            throw InvalidCastError(fmt::format("{} is an index, but there is no list", segment));
        }
        return EnterElement(place, *index);
    }
    if (!place.Member) {
        return EnterField(place.Owner, segment);
    }
    if (!isMap) {
        throw InvalidCastError(
            fmt::format("{} has no member \"{}\"", place.Member->name(), segment));
    }
    Place entry{place.Owner.Child(*place.Member, segment)};
    // The result is not needed; the read makes an entry that cannot be read fail here, within the
    // walk.
    entry.Owner.Read();
    return entry;
}

// Only for the error about a path that ends at a record, list or map, so plain single fields need
// no case.
std::string TypeNameAt(const Place& place) {
    if (!place.Member) {
        return place.Owner.Read().GetTypeName();
    }
    const Field& field = *place.Member;
    if (Records::IsMap(field)) {
        return "map of " + Records::MapValueType(field).full_name();
    }
    return "list of " + (field.message_type() ? field.message_type()->full_name()
                                              : std::string(field.type_name()));
}

// Hands the callback the number in the field's own C++ type, so it must expect an int, a float or
// a double.
std::any ValueAt(const Place& place) {
    const Value value = FieldValues::ReadPlain(place.Owner.Read(), *place.Member, place.Index);
    switch (place.Member->cpp_type()) {
        case Field::CPPTYPE_INT32: return static_cast<int>(value.AsInteger());
        case Field::CPPTYPE_FLOAT: return static_cast<float>(value.AsReal());
        case Field::CPPTYPE_DOUBLE: return value.AsReal();
        default:
            throw InvalidCastError(fmt::format("Unhandled type: {}", place.Member->type_name()));
    }
}

Value ToNumber(const std::any& number) {
    if (const int* whole = std::any_cast<int>(&number)) {
        return *whole;
    }
    const float* single = std::any_cast<float>(&number);
    // A float widens to double here. The callback must return one of the three types, as this last
    // cast throws for anything else.
    return single ? *single : std::any_cast<double>(number);
}

}  // namespace

void ChangeNumberAt(Records::Record& root, const std::vector<std::string>& path,
                    const std::function<std::any(const std::any&)>& change) {
    const std::string pathText = fmt::format("{}", fmt::join(path, "."));
    // Points at root without owning it: nothing is freed when the views go, and root has to
    // outlive them, which it does as they end with this call.
    const std::shared_ptr<Records::Record> borrowed(std::shared_ptr<void>(), &root);
    Place place{RecordView(borrowed)};
    Value changed;
    try {
        for (const std::string& segment : path) {
            place = Enter(place, segment);
        }
        // An empty path, or one that ends at a record, list or map, skips the callback and leaves
        // changed nil, which is reported below.
        if (place.Member && !place.IsCollection()) {
            changed = ToNumber(change(ValueAt(place)));
        }
    } catch (const Platform::Error& error) {
        // Nothing has been written yet: the walk reads through views, which make no sub-record,
        // so a path that fails part-way leaves the data whole rather than half-changed.
        throw Platform::ArgumentError(fmt::format("Invalid path {}: {}", pathText, error.what()));
    }
    if (changed.IsNil()) {
        throw Platform::ArgumentError(
            fmt::format("Invalid path {} pointing at a {}", pathText, TypeNameAt(place)));
    }
    FieldValues::WritePlain(place.Owner.Edit(), *place.Member, place.Index, changed);
}

}  // namespace QELM::TarnWick
