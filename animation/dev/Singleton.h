#pragma once

#include <mutex>

#include "platform/scene/SceneObject.h"

namespace QM_AnimationSystem {

/// Base of a component of which a scene should have one: `class Clock : public Singleton<Clock>`.
template <typename T>
class Singleton : public Platform::Component {
public:
    /// The one in the scene. When there is none it is made, and then outlives scene loads.
    static T& Instance() {
        const std::scoped_lock lock(s_lock);
        if (!s_instance) {
            s_instance = Platform::SceneObject::FindComponent<T>();
        }
        if (!s_instance) {
            auto& object =
                Platform::SceneObject::Create("(singleton) " + Platform::TypeOf<T>().Name);
            s_instance = object.template AddComponent<T>();
            object.KeepAcrossScenes();
        }
        return *s_instance;
    }

    /// Whether one has been destroyed, as happens when the application quits.
    static bool IsDestroy() { return applicationIsQuitting; }

protected:
    void OnDestroy() override { applicationIsQuitting = true; }

private:
    /// Recursive, since a new instance may ask for itself as it wakes.
    static inline std::recursive_mutex s_lock;
    static inline Platform::Handle<T> s_instance;
    static inline bool applicationIsQuitting = false;
};

}  // namespace QM_AnimationSystem
