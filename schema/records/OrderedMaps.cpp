#include "schema/records/OrderedMaps.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace QELM::Records::OrderedMaps {
namespace {

const Field* KeyField(const Record& entry) {
    return entry.GetDescriptor()->field(0);
}

const Field* ValueField(const Record& entry) {
    return entry.GetDescriptor()->field(1);
}

bool LeadsToOrderedMap(const Field& field, std::unordered_set<const RecordType*>& visited) {
    const RecordType* type = field.message_type();
    if (IsOrderedMap(field)) {
        return true;
    }
    if (type == nullptr || !visited.insert(type).second) {
        return false;
    }
    for (int i = 0; i < type->field_count(); ++i) {
        if (LeadsToOrderedMap(*type->field(i), visited)) {
            return true;
        }
    }
    return false;
}

/// Nearly all records have none, and so are never walked.
const std::vector<const Field*>& FieldsLeadingToOrderedMaps(const RecordType& type) {
    thread_local std::unordered_map<const RecordType*, std::vector<const Field*>> known;
    const auto [found, isNew] = known.try_emplace(&type);
    for (int i = 0; isNew && i < type.field_count(); ++i) {
        std::unordered_set<const RecordType*> visited;
        if (LeadsToOrderedMap(*type.field(i), visited)) {
            found->second.push_back(type.field(i));
        }
    }
    return found->second;
}

std::vector<Record*> SubRecords(Record& record, const Field& field) {
    const auto& reflection = *record.GetReflection();
    std::vector<Record*> found;
    if (field.is_repeated()) {
        for (int i = 0; i < reflection.FieldSize(record, &field); ++i) {
            found.push_back(reflection.MutableRepeatedMessage(&record, &field, i));
        }
    } else if (reflection.HasField(record, &field)) {
        found.push_back(reflection.MutableMessage(&record, &field));
    }
    return found;
}

using MapAction = void (*)(Record& owner, const Field& map);

void ForEachOrderedMap(Record& record, MapAction action) {
    for (const Field* field : FieldsLeadingToOrderedMaps(*record.GetDescriptor())) {
        if (IsOrderedMap(*field)) {
            action(record, *field);
        }
        for (Record* child : SubRecords(record, *field)) {
            ForEachOrderedMap(*child, action);
        }
    }
}

/// A map entry always has both its parts and nothing else, whatever the wire data held.
void Complete(Record& entry) {
    const auto& reflection = *entry.GetReflection();
    reflection.SetString(&entry, KeyField(entry), KeyOf(entry));
    reflection.MutableUnknownFields(&entry)->Clear();
    ValueOf(entry);
}

void Fold(Record& owner, const Field& map) {
    const auto& reflection = *owner.GetReflection();
    const int count = reflection.FieldSize(owner, &map);
    std::unordered_map<std::string, int> places;
    for (int i = 0; i < count; ++i) {
        Record& entry = *reflection.MutableRepeatedMessage(&owner, &map, i);
        Complete(entry);
        const int place =
            places.try_emplace(KeyOf(entry), static_cast<int>(places.size())).first->second;
        reflection.SwapElements(&owner, &map, place, i);
    }
    for (size_t i = places.size(); i < static_cast<size_t>(count); ++i) {
        reflection.RemoveLast(&owner, &map);
    }
}

void Sort(Record& owner, const Field& map) {
    Fold(owner, map);
    const auto& reflection = *owner.GetReflection();
    std::vector<std::unique_ptr<Record>> entries;
    while (reflection.FieldSize(owner, &map) > 0) {
        entries.emplace_back(reflection.ReleaseLast(&owner, &map));
    }
    std::ranges::sort(entries, [](const auto& a, const auto& b) { return KeyOf(*a) < KeyOf(*b); });
    for (auto& entry : entries) {
        reflection.AddAllocatedMessage(&owner, &map, entry.release());
    }
}

}  // namespace

bool IsOrderedMap(const Field& field) {
    const RecordType* entry = field.message_type();
    return field.is_repeated() && entry != nullptr && !field.is_map() &&
           entry->containing_type() == field.containing_type() &&
           entry->name().ends_with("Entry") && entry->field_count() == 2 &&
           entry->field(0)->name() == "key" && entry->field(1)->name() == "value";
}

bool MayOccurIn(const RecordType& type) {
    return !FieldsLeadingToOrderedMaps(type).empty();
}

const std::string& KeyOf(const Record& entry) {
    // The scratch text is used only for fields that are not stored as a std::string.
    static std::string unused;
    return entry.GetReflection()->GetStringReference(entry, KeyField(entry), &unused);
}

const Record& ValueOf(const Record& entry) {
    return entry.GetReflection()->GetMessage(entry, ValueField(entry));
}

Record& ValueOf(Record& entry) {
    return *entry.GetReflection()->MutableMessage(&entry, ValueField(entry));
}

Record& Append(Record& record, const Field& field, std::string key) {
    Record& entry = *record.GetReflection()->AddMessage(&record, &field);
    entry.GetReflection()->SetString(&entry, KeyField(entry), std::move(key));
    return ValueOf(entry);
}

void FoldDuplicates(Record& record) {
    ForEachOrderedMap(record, Fold);
}

void SortByKey(Record& record) {
    ForEachOrderedMap(record, Sort);
}

}  // namespace QELM::Records::OrderedMaps
