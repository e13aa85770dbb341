#pragma once

#include "animation/AnimationManager.h"
#include "animation/AnimatorTable.h"

namespace QM_AnimationSystem {

template <typename T>
class IAnimatorFactory {
public:
    virtual ~IAnimatorFactory() = default;

    /// Null when there is no way to show that type.
    virtual std::unique_ptr<T> CreateAnimator(std::string_view unitType, int id) = 0;
};

/// A manager that keeps animators of its own. Its unit ids run 1, 2, 3... from the last Init, and
/// none is used twice.
template <typename T>
class AnimatorOwner : public AnimationManager, public IAnimatorFactory<T> {
public:
    /// Destroys every instance.
    void Init() override {
        DestoryAllAnimator();
        m_currentId = 0;
    }

    /// Returns the unit id, or NoId.
    int AddAnimator(std::string_view unitType) {
        std::unique_ptr<T> animator = this->CreateAnimator(unitType, m_currentId);
        if (!animator) {
            return NoId;
        }
        animator->Name = unitType;
        m_animators.Add(++m_currentId, std::move(animator));
        return m_currentId;
    }

    virtual void RemoveAnimator(int id) {
        GetAnimator(id, [](T& animator) { animator.Destroy(); });
        m_animators.Remove(id);
    }

    void DestoryAllAnimator() {
        GetAnimators([](T& animator) { animator.Destroy(); });
        m_animators.Clear();
    }

    /// Advances every instance by one frame.
    virtual void UpdateAllAnimator() = 0;

    const AnimatorTable<T>& AnimatorCollection() const { return m_animators; }
    T* GetAnimatorInstance(int id) const { return m_animators.Find(id); }

    // An action takes a T&, and must not add or remove animators.

    template <typename Action>
    void GetAnimators(Action&& action) const {
        m_animators.ForEach(action);
    }

    template <typename Action>
    void GetPlayingAnimators(Action&& action) const {
        m_animators.ForEach([&](T& animator) {
            if (animator.IsPlaying()) {
                action(animator);
            }
        });
    }

    template <typename Action>
    void GetAnimator(int id, Action&& action) const {
        if (T* animator = m_animators.Find(id)) {
            action(*animator);
        }
    }

    void RemoveUnit(int unitId) final { RemoveAnimator(unitId); }
    int UnitCount() const final { return m_animators.Count(); }
    BaseAnimator* FindAnimator(int unitId) const final { return m_animators.Find(unitId); }

private:
    AnimatorTable<T> m_animators;
    int m_currentId = 0;
};

}  // namespace QM_AnimationSystem
