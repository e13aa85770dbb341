#pragma once

#include <google/protobuf/map.h>
#include <google/protobuf/repeated_ptr_field.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The schemas have two kinds of map, both from an id to a record. A plain map is a protobuf `map`,
/// which iterates in another order in every run: walk it by SortedKeys only. An ordered map, used
/// where order decides how a level plays, is a list of entries with `key()` and `value()`; it is a
/// map in both file forms, and reading and merging leave each key in it once.
namespace QELM::Records {

template <typename Value>
using PlainMap = google::protobuf::Map<std::string, Value>;

template <typename Entry>
using OrderedMap = google::protobuf::RepeatedPtrField<Entry>;

/// The keys in byte order.
template <typename Value>
std::vector<std::string> SortedKeys(const PlainMap<Value>& map) {
    std::vector<std::string> keys;
    keys.reserve(map.size());
    for (const auto& entry : map) {
        keys.push_back(entry.first);
    }
    std::ranges::sort(keys);
    return keys;
}

/// The record under a key, or null.
template <typename Value>
const Value* Find(const PlainMap<Value>& map, std::string_view key) {
    const auto found = map.find(std::string(key));
    return found == map.end() ? nullptr : &found->second;
}

template <typename Entry>
const auto* Find(const OrderedMap<Entry>& map, std::string_view key) {
    const auto found = std::ranges::find(map, key, &Entry::key);
    return found == map.end() ? nullptr : &found->value();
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
