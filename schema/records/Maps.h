#pragma once

#include <google/protobuf/repeated_ptr_field.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Errors.h"

/// Every map of the schemas, from an id to a record, keeps the order in which its keys came: it is
/// a list of entries with `key()` and `value()`, not a protobuf `map`, whose order changes from run
/// to run. It is a map in both file forms, and reading and merging leave each key in it once, in
/// its first place and with its last value.
///
/// Looking a key up walks the list. Code that looks up many keys makes an Index first.
namespace QELM::Records {

template <typename Entry>
using OrderedMap = google::protobuf::RepeatedPtrField<Entry>;

/// The record type that a map's entries hold.
template <typename Entry>
using ValueOf = std::remove_cvref_t<decltype(std::declval<const Entry&>().value())>;

/// An entry seen without its message type. It points into the map and lives as long as the entry.
template <typename T>
struct KeyedRecord {
    const std::string& Key;
    const T& Value;
};

template <typename Entry>
std::vector<KeyedRecord<ValueOf<Entry>>> Entries(const OrderedMap<Entry>& map) {
    std::vector<KeyedRecord<ValueOf<Entry>>> entries;
    entries.reserve(static_cast<size_t>(map.size()));
    for (const Entry& entry : map) {
        entries.push_back({entry.key(), entry.value()});
    }
    return entries;
}

/// The record under a key, or null.
template <typename Entry>
const auto* Find(const OrderedMap<Entry>& map, std::string_view key) {
    const auto found = std::ranges::find(map, key, &Entry::key);
    return found == map.end() ? nullptr : &found->value();
}

template <typename Entry>
auto* Find(OrderedMap<Entry>& map, std::string_view key) {
    const auto found = std::ranges::find(map, key, &Entry::key);
    return found == map.end() ? nullptr : found->mutable_value();
}

/// The record under a key, which has to be there: a KeyNotFoundError says which is not.
template <typename Entry>
const auto& At(const OrderedMap<Entry>& map, std::string_view key) {
    const auto* found = Find(map, key);
    if (found == nullptr) {
        throw Platform::KeyNotFoundError("There is no record " + std::string(key) + ".");
    }
    return *found;
}

/// The records by key, for code that looks up many. It points into the map: adding or removing an
/// entry spoils it, changing a record does not. Of a key given twice, the first entry counts.
template <typename Entry>
std::unordered_map<std::string_view, ValueOf<Entry>*> Index(OrderedMap<Entry>& map) {
    std::unordered_map<std::string_view, ValueOf<Entry>*> index;
    index.reserve(static_cast<size_t>(map.size()));
    for (Entry& entry : map) {
        index.try_emplace(entry.key(), entry.mutable_value());
    }
    return index;
}

/// The record under a key. A new key gets an empty record at the end of the map.
template <typename Entry>
auto& FindOrAdd(OrderedMap<Entry>& map, std::string_view key) {
    const auto found = std::ranges::find(map, key, &Entry::key);
    Entry& entry = found == map.end() ? *map.Add() : *found;
    entry.set_key(std::string(key));
    return *entry.mutable_value();
}

}  // namespace QELM::Records
