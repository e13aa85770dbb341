#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform {

/// The members of a JSON object, in the order in which they were added. An object of more than a
/// few members also keeps a table of where each key stands, so that reading an object of many keys,
/// or looking one up, does not walk the whole list each time. A key is added once: adding it again
/// finds the member that is there.
///
/// The document tree asks for this shape of its object type; `Key` is its string type, and the
/// comparison is unused, since keys are hashed and compared for equality.
template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class JsonObjectMap : public std::vector<std::pair<const Key, T>, Allocator> {
public:
    using key_type = Key;
    using mapped_type = T;
    using Container = std::vector<std::pair<const Key, T>, Allocator>;
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;
    using size_type = typename Container::size_type;
    using value_type = typename Container::value_type;
    using key_compare = std::equal_to<>;

    JsonObjectMap() = default;
    explicit JsonObjectMap(const Allocator& allocator) : Container(allocator) {}

    template <class It>
    JsonObjectMap(It first, It last, const Allocator& allocator = Allocator())
        : Container(allocator) {
        insert(first, last);
    }

    JsonObjectMap(std::initializer_list<value_type> members,
                  const Allocator& allocator = Allocator())
        : Container(allocator) {
        insert(members.begin(), members.end());
    }

    JsonObjectMap(const JsonObjectMap& other) : Container(other) { Reindex(); }
    JsonObjectMap(JsonObjectMap&& other) noexcept = default;

    JsonObjectMap& operator=(const JsonObjectMap& other) {
        if (this != &other) {
            Container::operator=(other);
            Reindex();
        }
        return *this;
    }
    JsonObjectMap& operator=(JsonObjectMap&& other) noexcept = default;

    template <class K, class... Args>
    std::pair<iterator, bool> emplace(K&& key, Args&&... args) {
        if (const size_type place = Place(key); place != NotFound) {
            return {this->begin() + static_cast<std::ptrdiff_t>(place), false};
        }
        Container::emplace_back(std::forward<K>(key), std::forward<Args>(args)...);
        Added();
        return {std::prev(this->end()), true};
    }

    std::pair<iterator, bool> insert(value_type&& member) {
        if (const size_type place = Place(member.first); place != NotFound) {
            return {this->begin() + static_cast<std::ptrdiff_t>(place), false};
        }
        Container::push_back(std::move(member));
        Added();
        return {std::prev(this->end()), true};
    }

    std::pair<iterator, bool> insert(const value_type& member) {
        return insert(value_type(member));
    }

    template <class InputIt, class = typename std::iterator_traits<InputIt>::iterator_category>
    void insert(InputIt first, InputIt last) {
        for (; first != last; ++first) {
            insert(value_type(*first));
        }
    }

    template <class K>
    T& operator[](K&& key) {
        return emplace(std::forward<K>(key), T()).first->second;
    }

    template <class K>
    const T& operator[](K&& key) const {
        return at(key);
    }

    template <class K>
    T& at(const K& key) {
        return AtPlace(Place(key));
    }

    template <class K>
    const T& at(const K& key) const {
        return const_cast<JsonObjectMap&>(*this).AtPlace(Place(key));
    }

    template <class K>
    iterator find(const K& key) {
        const size_type place = Place(key);
        return place == NotFound ? this->end() : this->begin() + static_cast<std::ptrdiff_t>(place);
    }

    template <class K>
    const_iterator find(const K& key) const {
        const size_type place = Place(key);
        return place == NotFound ? this->end() : this->begin() + static_cast<std::ptrdiff_t>(place);
    }

    template <class K>
    size_type count(const K& key) const {
        return Place(key) == NotFound ? 0 : 1;
    }

    template <class K>
    requires(!std::is_convertible_v<K, const_iterator>) size_type erase(const K& key) {
        const auto member = find(key);
        if (member == this->end()) {
            return 0;
        }
        erase(member);
        return 1;
    }

    iterator erase(const_iterator member) { return erase(member, std::next(member)); }

    /// The members behind the range move up, so this costs as much as the object is long.
    iterator erase(const_iterator first, const_iterator last) {
        const auto offset = first - this->cbegin();
        const auto end = last - this->cbegin();
        // A member's key is constant, so the members that stay are built anew rather than moved up
        // in place.
        Container kept(this->get_allocator());
        kept.reserve(this->size() - static_cast<size_type>(end - offset));
        for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(this->size()); ++i) {
            if (i < offset || i >= end) {
                kept.emplace_back(std::move(MemberAt(static_cast<size_type>(i))));
            }
        }
        Container::swap(kept);
        Reindex();
        return this->begin() + offset;
    }

    void clear() noexcept {
        Container::clear();
        m_slots.clear();
    }

    void swap(JsonObjectMap& other) noexcept {
        Container::swap(other);
        m_slots.swap(other.m_slots);
    }

private:
    static constexpr size_type NotFound = static_cast<size_type>(-1);

    /// Up to this many members a walk down the list beats hashing the key.
    static constexpr size_type ListedOnly = 8;

    // The object's own operator[] takes keys, so members are reached by place through these.
    value_type& MemberAt(size_type place) { return Container::operator[](place); }
    const value_type& MemberAt(size_type place) const { return Container::operator[](place); }

    static size_t Hash(std::string_view key) { return std::hash<std::string_view>()(key); }

    T& AtPlace(size_type place) {
        if (place == NotFound) {
            throw std::out_of_range("key not found");
        }
        return MemberAt(place).second;
    }

    template <class K>
    size_type Place(const K& key) const {
        const std::string_view wanted(key);
        if (m_slots.empty()) {
            for (size_type i = 0; i < this->size(); ++i) {
                if (std::string_view(MemberAt(i).first) == wanted) {
                    return i;
                }
            }
            return NotFound;
        }
        const size_t mask = m_slots.size() - 1;
        for (size_t slot = Hash(wanted) & mask; m_slots[slot] != 0; slot = (slot + 1) & mask) {
            const size_type place = m_slots[slot] - 1;
            if (std::string_view(MemberAt(place).first) == wanted) {
                return place;
            }
        }
        return NotFound;
    }

    /// Enters the last member into the table, which is kept at most half full.
    void Added() {
        if (this->size() <= ListedOnly) {
            return;
        }
        if (this->size() * 2 > m_slots.size()) {
            Reindex();
        } else {
            Enter(this->size() - 1);
        }
    }

    void Enter(size_type place) {
        const size_t mask = m_slots.size() - 1;
        size_t slot = Hash(std::string_view(MemberAt(place).first)) & mask;
        while (m_slots[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        m_slots[slot] = static_cast<uint32_t>(place + 1);
    }

    void Reindex() {
        m_slots.clear();
        if (this->size() <= ListedOnly) {
            return;
        }
        size_t slots = 32;
        while (slots < this->size() * 4) {
            slots *= 2;
        }
        m_slots.assign(slots, 0);
        for (size_type place = 0; place < this->size(); ++place) {
            Enter(place);
        }
    }

    /// Each slot holds a member's place plus one, or 0 when it is free.
    std::vector<uint32_t> m_slots;
};

}  // namespace Platform
