#include "schema/records/MapFields.h"

#include <fmt/format.h>
#include <qelm/engine/data.pb.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Errors.h"
#include "schema/records/Maps.h"
#include "schema/records/OrderedMaps.h"

namespace QELM::Records {
namespace {

/// One map field, seen without its value type.
class MapAccess {
public:
    virtual ~MapAccess() = default;
    virtual std::vector<MapEntry> Entries(const Record& record) const = 0;
    virtual Record* Find(Record& record, const std::string& key) const = 0;
    virtual Record& Add(Record& record, const std::string& key) const = 0;
    virtual bool Remove(Record& record, const std::string& key) const = 0;
};

template <typename Owner, typename Value>
class PlainMapAccess final : public MapAccess {
public:
    using Getter = const PlainMap<Value>& (Owner::*)() const;
    using MutableGetter = PlainMap<Value>* (Owner::*)();

    PlainMapAccess(Getter get, MutableGetter getMutable) : m_get(get), m_getMutable(getMutable) {}

    std::vector<MapEntry> Entries(const Record& record) const override {
        std::vector<MapEntry> entries;
        for (const auto& entry : (dynamic_cast<const Owner&>(record).*m_get)()) {
            entries.push_back({entry.first, &entry.second});
        }
        std::ranges::sort(entries, {}, &MapEntry::Key);
        return entries;
    }

    Record* Find(Record& record, const std::string& key) const override {
        PlainMap<Value>& map = MapOf(record);
        const auto found = map.find(key);
        return found == map.end() ? nullptr : &found->second;
    }

    Record& Add(Record& record, const std::string& key) const override {
        return MapOf(record)[key];
    }

    bool Remove(Record& record, const std::string& key) const override {
        return MapOf(record).erase(key) > 0;
    }

private:
    PlainMap<Value>& MapOf(Record& record) const {
        return *(dynamic_cast<Owner&>(record).*m_getMutable)();
    }

    Getter m_get;
    MutableGetter m_getMutable;
};

class OrderedMapAccess final : public MapAccess {
public:
    explicit OrderedMapAccess(const Field& field) : m_field(field) {}

    std::vector<MapEntry> Entries(const Record& record) const override {
        std::vector<MapEntry> entries;
        for (int i = 0; i < Size(record); ++i) {
            const Record& entry = EntryAt(record, i);
            entries.push_back({OrderedMaps::KeyOf(entry), &OrderedMaps::ValueOf(entry)});
        }
        return entries;
    }

    Record* Find(Record& record, const std::string& key) const override {
        const int index = IndexOf(record, key);
        if (index == Size(record)) {
            return nullptr;
        }
        return &OrderedMaps::ValueOf(
            *record.GetReflection()->MutableRepeatedMessage(&record, &m_field, index));
    }

    Record& Add(Record& record, const std::string& key) const override {
        return OrderedMaps::Append(record, m_field, key);
    }

    bool Remove(Record& record, const std::string& key) const override {
        const int index = IndexOf(record, key);
        if (index == Size(record)) {
            return false;
        }
        for (int i = index + 1; i < Size(record); ++i) {
            record.GetReflection()->SwapElements(&record, &m_field, i - 1, i);
        }
        record.GetReflection()->RemoveLast(&record, &m_field);
        return true;
    }

private:
    int Size(const Record& record) const {
        return record.GetReflection()->FieldSize(record, &m_field);
    }

    const Record& EntryAt(const Record& record, int index) const {
        return record.GetReflection()->GetRepeatedMessage(record, &m_field, index);
    }

    /// The map's size when the key is not in it.
    int IndexOf(const Record& record, const std::string& key) const {
        int index = 0;
        while (index < Size(record) && OrderedMaps::KeyOf(EntryAt(record, index)) != key) {
            ++index;
        }
        return index;
    }

    const Field& m_field;
};

using AccessTable = std::map<const Field*, std::shared_ptr<const MapAccess>>;

template <typename Owner, typename Value>
AccessTable::value_type Row(const char* name, const PlainMap<Value>& (Owner::*get)() const,
                            PlainMap<Value>* (Owner::*getMutable)()) {
    return {Owner::descriptor()->FindFieldByName(name),
            std::make_shared<PlainMapAccess<Owner, Value>>(get, getMutable)};
}

/// Protobuf keeps its reflection of maps private, so each plain map is reached through its
/// generated accessors. A map that is added to a schema needs a row here.
AccessTable ListPlainMaps() {
    namespace proto = qelm::engine::proto;
#define PLAIN_MAP(Owner, name) Row(#name, &proto::Owner::name, &proto::Owner::mutable_##name)
    return {
        PLAIN_MAP(DataFile, units),          PLAIN_MAP(DataFile, weapons),
        PLAIN_MAP(DataFile, abilities),      PLAIN_MAP(DataFile, effects),
        PLAIN_MAP(DataFile, behaviors),      PLAIN_MAP(DataFile, upgrades),
        PLAIN_MAP(DataFile, movers),         PLAIN_MAP(DataFile, validators),
        PLAIN_MAP(DataFile, expressions),    PLAIN_MAP(DataFile, data_upgrades),
        PLAIN_MAP(DataFile, actors),         PLAIN_MAP(DataFile, actor_event_macros),
        PLAIN_MAP(DataFile, spawn_patterns), PLAIN_MAP(DataFile, spawn_pattern_groups),
        PLAIN_MAP(UnitActor, host_sites),    PLAIN_MAP(ModelActor, host_sites),
    };
#undef PLAIN_MAP
}

const MapAccess& AccessTo(const Field& field) {
    thread_local AccessTable table = ListPlainMaps();
    if (const auto found = table.find(&field); found != table.end()) {
        return *found->second;
    }
    if (!OrderedMaps::IsOrderedMap(field)) {
        throw Platform::ArgumentError(fmt::format("{} is not a known map.", field.full_name()));
    }
    return *(table[&field] = std::make_shared<OrderedMapAccess>(field));
}

}  // namespace

bool IsMap(const Field& field) {
    return field.is_map() || OrderedMaps::IsOrderedMap(field);
}

const RecordType& MapValueType(const Field& field) {
    return *field.message_type()->field(1)->message_type();
}

std::vector<MapEntry> MapEntries(const Record& record, const Field& field) {
    return AccessTo(field).Entries(record);
}

Record* FindInMap(Record& record, const Field& field, std::string_view key) {
    return AccessTo(field).Find(record, std::string(key));
}

Record& FindOrAddInMap(Record& record, const Field& field, std::string_view key) {
    Record* found = FindInMap(record, field, key);
    return found != nullptr ? *found : AccessTo(field).Add(record, std::string(key));
}

bool RemoveFromMap(Record& record, const Field& field, std::string_view key) {
    return AccessTo(field).Remove(record, std::string(key));
}

}  // namespace QELM::Records
