#pragma once

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace QM_AnimationSystem {

/// Animators by unit id, walked in the order in which they came: that is the order in which they
/// are drawn and blended.
template <typename T>
class AnimatorTable {
public:
    /// Each id must be greater than those before it.
    void Add(int id, std::unique_ptr<T> animator) {
        m_byId.emplace(id, animator.get());
        m_entries.push_back({id, std::move(animator)});
    }

    T* Find(int id) const {
        const auto found = m_byId.find(id);
        return found == m_byId.end() ? nullptr : found->second;
    }

    void Remove(int id) {
        if (m_byId.erase(id) == 0) {
            return;
        }
        std::ranges::lower_bound(m_entries, id, {}, &Entry::Id)->Animator.reset();
        // Closing the gaps only when they are the majority keeps removal cheap.
        if (m_entries.size() > 2 * m_byId.size()) {
            std::erase_if(m_entries, [](const Entry& entry) { return !entry.Animator; });
        }
    }

    void Clear() {
        m_byId.clear();
        m_entries.clear();
    }

    int Count() const { return static_cast<int>(m_byId.size()); }

    /// `action` must not add or remove animators.
    template <typename Action>
    void ForEach(Action&& action) const {
        for (const Entry& entry : m_entries) {
            if (entry.Animator) {
                action(*entry.Animator);
            }
        }
    }

private:
    struct Entry {
        int Id;
        std::unique_ptr<T> Animator;
    };

    std::vector<Entry> m_entries;
    std::unordered_map<int, T*> m_byId;
};

}  // namespace QM_AnimationSystem
