#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/data/catalog/GameData.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"

namespace QELM::Engine {

/// Lets a map with string keys be searched by a string_view.
struct NameHash : std::hash<std::string_view> {
    using is_transparent = void;
};

/// For lookups only: its order is not repeatable.
template <typename Value>
using NameMap = std::unordered_map<std::string, Value, NameHash, std::equal_to<>>;

/// The storage that all catalogs share: items by id and by name. Items never move, so pointers to
/// them last until the next `Load`.
template <typename Item>
class Catalog : public GameData {
public:
    bool Exists(std::string_view name) const final { return m_byName.contains(name); }
    bool Exists(int id) const final { return id >= 1 && id < NextId(); }

    /// The items in id order, without entry 0.
    std::span<const std::unique_ptr<Item>> Items() const { return std::span(m_list).subspan(1); }

protected:
    /// `placeholder` is entry 0; some catalogs have none.
    explicit Catalog(std::unique_ptr<Item> placeholder = nullptr) {
        m_list.push_back(std::move(placeholder));
    }

    /// Drops all but entry 0 and makes room for `expected` items.
    void Reset(size_t expected) {
        m_list.resize(1);
        m_list.reserve(expected + 1);
        m_byName.clear();
        m_byName.reserve(expected);
    }

    /// The id that the next item added will have.
    int NextId() const { return static_cast<int>(m_list.size()); }

    Item& AddUnnamed(std::unique_ptr<Item> item) { return *m_list.emplace_back(std::move(item)); }

    Item& AddNamed(std::string_view name, std::unique_ptr<Item> item) {
        m_byName.emplace(name, item.get());
        return AddUnnamed(std::move(item));
    }

    Item* At(int id) const {
        if (id < 0 || id >= NextId()) {
            throw Platform::ArgumentOutOfRangeError(
                fmt::format("Catalog id {} is outside 0..{}.", id, NextId() - 1));
        }
        return m_list[id].get();
    }

    Item* Find(std::string_view name) const {
        const auto found = m_byName.find(name);
        return found == m_byName.end() ? nullptr : found->second;
    }

    /// As `Find`, and logs an unknown name: which `catalog` was asked, and for what `purpose`.
    Item* FindOrReport(std::string_view name, std::string_view catalog,
                       std::string_view purpose) const {
        Item* item = Find(name);
        if (item == nullptr) {
            Platform::Log::Error(Platform::LogSubject::Used(name),
                                 "{} Data Error: Invalid name <{}> to {}.", catalog, name, purpose);
        }
        return item;
    }

    Item& FindOrThrow(std::string_view name) const {
        Item* item = Find(name);
        if (item == nullptr) {
            throw Platform::KeyNotFoundError(fmt::format("No record is named <{}>.", name),
                                             Platform::LogKind::Plain,
                                             Platform::LogSubject::Defined(name));
        }
        return *item;
    }

    /// The items' names in id order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& item : Items()) {
            names.push_back(item->Name);
        }
        return names;
    }

    const std::vector<std::unique_ptr<Item>>& List() const { return m_list; }
    const NameMap<Item*>& ByName() const { return m_byName; }

private:
    std::vector<std::unique_ptr<Item>> m_list;
    NameMap<Item*> m_byName;
};

}  // namespace QELM::Engine
