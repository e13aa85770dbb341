#include "schema/records/OrderedMaps.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace QELM::Records::OrderedMaps {
namespace {

const Field* KeyField(const Record& entry) {
    return entry.GetDescriptor()->field(0);
}

const Field* ValueField(const Record& entry) {
    return entry.GetDescriptor()->field(1);
}

/// Whether records of a type can hold an ordered map at any depth, for each type met so far. A
/// level's load asks about every type of its records, so each is looked at once and not once for
/// every way to reach it.
class MapHolders {
public:
    bool Holds(const RecordType& type) {
        if (const auto found = m_holds.find(&type); found != m_holds.end()) {
            return found->second;
        }
        std::vector<const RecordType*> reached;
        Reach(type, reached);
        // Types that refer to one another settle together; each round settles at least one.
        for (bool changed = true; changed;) {
            changed = false;
            for (const RecordType* each : reached) {
                if (!m_holds[each] && HoldsDirectly(*each)) {
                    m_holds[each] = true;
                    changed = true;
                }
            }
        }
        return m_holds[&type];
    }

    bool Leads(const Field& field) {
        return IsOrderedMap(field) || (field.message_type() && Holds(*field.message_type()));
    }

private:
    /// The types not met before, marked as holding none until they are settled.
    void Reach(const RecordType& type, std::vector<const RecordType*>& reached) {
        std::vector<const RecordType*> pending{&type};
        m_holds.try_emplace(&type, false);
        while (!pending.empty()) {
            const RecordType* next = pending.back();
            pending.pop_back();
            reached.push_back(next);
            for (int i = 0; i < next->field_count(); ++i) {
                const RecordType* inner = next->field(i)->message_type();
                if (inner != nullptr && m_holds.try_emplace(inner, false).second) {
                    pending.push_back(inner);
                }
            }
        }
    }

    bool HoldsDirectly(const RecordType& type) const {
        for (int i = 0; i < type.field_count(); ++i) {
            const Field& field = *type.field(i);
            if (IsOrderedMap(field) ||
                (field.message_type() != nullptr && m_holds.at(field.message_type()))) {
                return true;
            }
        }
        return false;
    }

    std::unordered_map<const RecordType*, bool> m_holds;
};

/// Nearly all records have none, and so are never walked.
const std::vector<const Field*>& FieldsLeadingToOrderedMaps(const RecordType& type) {
    thread_local MapHolders holders;
    thread_local std::unordered_map<const RecordType*, std::vector<const Field*>> known;
    const auto [found, isNew] = known.try_emplace(&type);
    for (int i = 0; isNew && i < type.field_count(); ++i) {
        if (holders.Leads(*type.field(i))) {
            found->second.push_back(type.field(i));
        }
    }
    return found->second;
}

using MapAction = std::function<void(Record& owner, const Field& map)>;

void ForEachOrderedMap(Record& record, const MapAction& action);

/// Elements from `first` on.
void ForEachOrderedMapIn(Record& record, const Field& field, const MapAction& action,
                         int first = 0) {
    const auto& reflection = *record.GetReflection();
    if (!field.is_repeated()) {
        if (reflection.HasField(record, &field)) {
            ForEachOrderedMap(*reflection.MutableMessage(&record, &field), action);
        }
        return;
    }
    for (int i = first; i < reflection.FieldSize(record, &field); ++i) {
        ForEachOrderedMap(*reflection.MutableRepeatedMessage(&record, &field, i), action);
    }
}

void ForEachOrderedMap(Record& record, const MapAction& action) {
    for (const Field* field : FieldsLeadingToOrderedMaps(*record.GetDescriptor())) {
        if (IsOrderedMap(*field)) {
            action(record, *field);
        }
        ForEachOrderedMapIn(record, *field, action);
    }
}

/// A map entry always has both its parts and nothing else, whatever the wire data held. An entry
/// read without a key has the empty key, and writes it.
void Complete(Record& entry) {
    const auto& reflection = *entry.GetReflection();
    if (!reflection.GetUnknownFields(entry).empty()) {
        reflection.MutableUnknownFields(&entry)->Clear();
    }
    if (!reflection.HasField(entry, KeyField(entry))) {
        reflection.SetString(&entry, KeyField(entry), std::string());
    }
    if (!reflection.HasField(entry, ValueField(entry))) {
        ValueOf(entry);
    }
}

void Fold(Record& owner, const Field& map, const DuplicateKey& onDuplicate) {
    const auto& reflection = *owner.GetReflection();
    const int count = reflection.FieldSize(owner, &map);
    // The keys stay where they are while entries swap places, until the surplus is removed.
    std::unordered_map<std::string_view, int> places;
    places.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Record& entry = *reflection.MutableRepeatedMessage(&owner, &map, i);
        Complete(entry);
        const auto [found, isNew] =
            places.try_emplace(KeyOf(entry), static_cast<int>(places.size()));
        const int place = found->second;
        if (!isNew && onDuplicate) {
            onDuplicate(map, KeyOf(entry));
        }
        if (place != i) {
            reflection.SwapElements(&owner, &map, place, i);
        }
    }
    for (size_t i = places.size(); i < static_cast<size_t>(count); ++i) {
        reflection.RemoveLast(&owner, &map);
    }
}

/// Only what the merge brought in can hold a key twice: the maps that it added to, and what it
/// added or merged into. The rest of the target is left unwalked.
void FoldMerged(Record& target, const Record& source) {
    const auto& reflection = *source.GetReflection();
    for (const Field* field : FieldsLeadingToOrderedMaps(*target.GetDescriptor())) {
        if (!field->is_repeated()) {
            if (reflection.HasField(source, field)) {
                FoldMerged(*target.GetReflection()->MutableMessage(&target, field),
                           reflection.GetMessage(source, field));
            }
            continue;
        }
        const int added = reflection.FieldSize(source, field);
        if (added == 0) {
            continue;
        }
        const int size = target.GetReflection()->FieldSize(target, field);
        ForEachOrderedMapIn(
            target, *field, [](Record& owner, const Field& map) { Fold(owner, map, {}); },
            size - added);
        if (IsOrderedMap(*field)) {
            Fold(target, *field, {});
        }
    }
}

void Sort(Record& owner, const Field& map) {
    Fold(owner, map, {});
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

void FoldDuplicates(Record& record, const DuplicateKey& onDuplicate) {
    ForEachOrderedMap(record,
                      [&](Record& owner, const Field& map) { Fold(owner, map, onDuplicate); });
}

void FoldMergedDuplicates(Record& target, const Record& source) {
    FoldMerged(target, source);
}

void SortByKey(Record& record) {
    ForEachOrderedMap(record, Sort);
}

}  // namespace QELM::Records::OrderedMaps
