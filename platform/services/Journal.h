#pragma once

#include <deque>
#include <utility>

namespace Platform {

/// The latest entries of a record that would otherwise grow for as long as the game runs.
template <typename T>
class Journal {
public:
    static constexpr size_t Capacity = 1000;

    void Add(T entry) {
        if (m_entries.size() == Capacity) {
            m_entries.pop_front();
        }
        m_entries.push_back(std::move(entry));
    }

    /// Oldest first.
    const std::deque<T>& Entries() const { return m_entries; }

private:
    std::deque<T> m_entries;
};

}  // namespace Platform
