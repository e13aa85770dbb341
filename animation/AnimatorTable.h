#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace QM_AnimationSystem {

/// Animators by unit id, walked in the order in which they came: that is the order in which they
/// are drawn and blended.
template <typename T>
class AnimatorTable {
public:
    /// Each id must be greater than those before it.
    void Add(int id, std::unique_ptr<T> animator) {
        const auto page = static_cast<size_t>(id) >> PageBits;
        if (page >= m_pages.size()) {
            m_pages.resize(page + 1);
        }
        if (!m_pages[page]) {
            m_pages[page] = std::make_unique<Page>();
        }
        m_pages[page]->Animators[id & PageMask] = animator.get();
        ++m_pages[page]->Live;
        ++m_count;
        m_entries.push_back({id, std::move(animator)});
    }

    T* Find(int id) const {
        const auto page = static_cast<size_t>(id) >> PageBits;
        return page < m_pages.size() && m_pages[page] ? m_pages[page]->Animators[id & PageMask]
                                                      : nullptr;
    }

    void Remove(int id) {
        if (!Find(id)) {
            return;
        }
        std::unique_ptr<Page>& page = m_pages[static_cast<size_t>(id) >> PageBits];
        page->Animators[id & PageMask] = nullptr;
        if (--page->Live == 0) {
            page.reset();
        }
        --m_count;
        std::ranges::lower_bound(m_entries, id, {}, &Entry::Id)->Animator.reset();
        // Closing the gaps only when they are the majority keeps removal cheap.
        if (m_entries.size() > 2 * static_cast<size_t>(m_count)) {
            std::erase_if(m_entries, [](const Entry& entry) { return !entry.Animator; });
        }
    }

    void Clear() {
        m_pages.clear();
        m_entries.clear();
        m_count = 0;
    }

    int Count() const { return m_count; }

    /// `action` must not add or remove animators.
    template <typename Action>
    void ForEach(Action&& action) const {
        for (const Entry& entry : m_entries) {
            if (entry.Animator) {
                action(*entry.Animator);
            }
        }
    }

    /// As ForEach, and shows `ahead` each animator `Distance` entries before `action` gets it, so
    /// that it can ask for the memory that the action will read.
    template <size_t Distance, typename Ahead, typename Action>
    void ForEachLookingAhead(Ahead&& ahead, Action&& action) const {
        const size_t count = m_entries.size();
        for (size_t i = 0; i < count; ++i) {
            if (i + Distance < count && m_entries[i + Distance].Animator) {
                ahead(*m_entries[i + Distance].Animator);
            }
            if (m_entries[i].Animator) {
                action(*m_entries[i].Animator);
            }
        }
    }

private:
    struct Entry {
        int Id;
        std::unique_ptr<T> Animator;
    };

    // Ids are handed out in rising order, so a table indexed by id needs no search. It is cut in
    // pages, and a page goes once all of its ids are gone, so that its size follows the ids
    // still live rather than all those ever given.
    static constexpr int PageBits = 8;
    static constexpr int PageMask = (1 << PageBits) - 1;
    struct Page {
        std::array<T*, 1 << PageBits> Animators{};
        int Live = 0;
    };

    std::vector<Entry> m_entries;
    std::vector<std::unique_ptr<Page>> m_pages;
    int m_count = 0;
};

}  // namespace QM_AnimationSystem
