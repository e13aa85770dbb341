#pragma once

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "schema/records/Maps.h"

/// The order in which catalogs number their records: alphabetical before case is looked at
/// (archer, Bomber, cannon), digits before letters and one at a time (Tower10, Tower2). It does
/// not depend on the device's language.
namespace QELM::Engine::NameOrder {

/// The positions of `names`, from that of the first name in the order to that of the last.
std::vector<size_t> SortedIndices(std::span<const std::string_view> names);

/// Sorts `items` by the name that `nameOf` gives for each.
template <typename Item, typename NameOf>
std::vector<Item> Sorted(std::vector<Item> items, NameOf nameOf) {
    std::vector<std::string_view> names;
    names.reserve(items.size());
    for (const Item& item : items) {
        names.push_back(nameOf(item));
    }
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (const size_t index : SortedIndices(names)) {
        sorted.push_back(std::move(items[index]));
    }
    return sorted;
}

/// Pointers to the (name, record) entries of a map, sorted by name.
template <typename Map>
auto SortedEntries(const Map& map) {
    std::vector<const typename Map::value_type*> entries;
    entries.reserve(map.size());
    for (const auto& entry : map) {
        entries.push_back(&entry);
    }
    return Sorted(std::move(entries),
                  [](const auto* entry) { return std::string_view(entry->first); });
}

/// The entries of a record map, sorted by name.
template <typename T>
std::vector<Records::KeyedRecord<T>> SortedEntries(std::vector<Records::KeyedRecord<T>> entries) {
    return Sorted(std::move(entries),
                  [](const auto& entry) { return std::string_view(entry.Key); });
}

template <typename Entry>
auto SortedEntries(const Records::OrderedMap<Entry>& map) {
    return SortedEntries(Records::Entries(map));
}

}  // namespace QELM::Engine::NameOrder
