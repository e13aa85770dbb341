#pragma once

#include "animation/AnimatorOwner.h"
#include "platform/scene/SceneObject.h"

namespace QM_AnimationSystem {

/// A manager that is a scene component. It draws in its update, which comes before the world's: a
/// frame shows the poses that were set in the one before.
template <typename T>
class BaseAnimationManager : public Platform::Component, public AnimatorOwner<T> {
public:
    /// Runs ASyncLoadUnits as a task of the manager itself.
    void StartLoadingLevelUnits(std::vector<std::string> unitNames) {
        StartTask(this->ASyncLoadUnits(std::move(unitNames)));
    }

    bool HasFinishedLoading() const { return m_finishLoading; }

    /// Also forgets what was loaded.
    void Init() override {
        AnimatorOwner<T>::Init();
        m_finishLoading = false;
    }

protected:
    // On waking and not on starting, which may come after a load has begun and would undo it.
    void OnWake() override { Init(); }

    bool m_finishLoading = false;
};

}  // namespace QM_AnimationSystem
