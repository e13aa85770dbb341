#pragma once

#include <utility>
#include <vector>

namespace QELM::Engine {

/// Lends out working lists. Effects nest, so one shared list will not do, and a fresh one for each
/// call would allocate all through a fight.
template <typename T>
class ListPool {
public:
    /// An empty list, which goes back to the pool with its storage when the lease ends.
    class Lease {
    public:
        explicit Lease(ListPool& pool) : m_pool(pool) {
            if (!pool.m_spare.empty()) {
                m_list = std::move(pool.m_spare.back());
                pool.m_spare.pop_back();
            }
        }

        Lease(Lease&&) = default;

        ~Lease() {
            if (m_list.capacity() > 0) {
                m_list.clear();
                m_pool.m_spare.push_back(std::move(m_list));
            }
        }

        std::vector<T>& operator*() { return m_list; }
        const std::vector<T>& operator*() const { return m_list; }
        std::vector<T>* operator->() { return &m_list; }

    private:
        ListPool& m_pool;
        std::vector<T> m_list;
    };

    Lease Take() { return Lease(*this); }

private:
    std::vector<std::vector<T>> m_spare;
};

}  // namespace QELM::Engine
