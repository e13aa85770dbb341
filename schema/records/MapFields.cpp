#include "schema/records/MapFields.h"

#include <fmt/format.h>
#include <google/protobuf/message.h>

#include <string>

#include "platform/core/Errors.h"
#include "schema/records/OrderedMaps.h"

namespace QELM::Records {
namespace {

const Field& RequireMap(const Field& field) {
    if (!OrderedMaps::IsOrderedMap(field)) {
        throw Platform::ArgumentError(fmt::format("{} is not a map.", field.full_name()));
    }
    return field;
}

int SizeOf(const Record& record, const Field& map) {
    return record.GetReflection()->FieldSize(record, &map);
}

const Record& EntryAt(const Record& record, const Field& map, int index) {
    return record.GetReflection()->GetRepeatedMessage(record, &map, index);
}

/// The map's size when the key is not in it.
int IndexOf(const Record& record, const Field& map, std::string_view key) {
    const int size = SizeOf(record, RequireMap(map));
    int index = 0;
    while (index < size && OrderedMaps::KeyOf(EntryAt(record, map, index)) != key) {
        ++index;
    }
    return index;
}

}  // namespace

bool IsMap(const Field& field) {
    return OrderedMaps::IsOrderedMap(field);
}

const RecordType& MapValueType(const Field& field) {
    return *field.message_type()->field(1)->message_type();
}

std::vector<MapEntry> MapEntries(const Record& record, const Field& field) {
    std::vector<MapEntry> entries;
    for (int i = 0; i < SizeOf(record, RequireMap(field)); ++i) {
        const Record& entry = EntryAt(record, field, i);
        entries.push_back({OrderedMaps::KeyOf(entry), &OrderedMaps::ValueOf(entry)});
    }
    return entries;
}

Record* FindInMap(Record& record, const Field& field, std::string_view key) {
    const int index = IndexOf(record, field, key);
    if (index == SizeOf(record, field)) {
        return nullptr;
    }
    return &OrderedMaps::ValueOf(
        *record.GetReflection()->MutableRepeatedMessage(&record, &field, index));
}

Record& FindOrAddInMap(Record& record, const Field& field, std::string_view key) {
    Record* found = FindInMap(record, field, key);
    return found != nullptr ? *found : OrderedMaps::Append(record, field, std::string(key));
}

bool RemoveFromMap(Record& record, const Field& field, std::string_view key) {
    const int index = IndexOf(record, field, key);
    const int size = SizeOf(record, field);
    if (index == size) {
        return false;
    }
    const auto& reflection = *record.GetReflection();
    for (int i = index + 1; i < size; ++i) {
        reflection.SwapElements(&record, &field, i - 1, i);
    }
    reflection.RemoveLast(&record, &field);
    return true;
}

}  // namespace QELM::Records
