#pragma once

#include <functional>
#include <string>

#include "platform/core/FieldTable.h"
#include "platform/core/Object.h"
#include "platform/geometry/GeometryValues.h"
#include "platform/scene/Task.h"

namespace Platform {

class SceneObject;
class Transform;

/// A piece of behaviour on a scene object, which owns it. Include SceneObject.h to derive from it.
///
/// A component is constructed without arguments, gets its fields, and wakes as soon as its object
/// is active. What one of its steps throws is logged, and the frame goes on.
class Component : public Object {
public:
    using TableRoot = Component;
    static void Describe(FieldTable<Component>& table);

    /// Not yet there in the constructor.
    SceneObject& Owner() const { return *m_owner; }
    Transform& GetTransform() const;

    /// A disabled component does not start or update; its tasks go on.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    /// Whether it is between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return m_running; }
    bool IsAwake() const { return m_awake; }

    /// As on the owner.
    template <typename T>
    T* GetComponent() const;

    /// Runs the task to its first await, then once a frame until it ends, the component is
    /// destroyed or its object is deactivated. On an inactive object it logs an error instead.
    TaskHandle StartTask(Task task);
    void StopAllTasks();

    /// A task that calls `action` after `delay` seconds and, given a period, again and again.
    TaskHandle CallAfter(double delay, std::function<void()> action, double period = 0);

protected:
    /// Once, when the object is first active, enabled or not. Everything that came from the same
    /// file or copy has its fields by then, but may not have woken.
    virtual void OnWake() {}
    virtual void OnEnable() {}
    /// Once, before the first update.
    virtual void OnStart() {}
    /// Every frame, in the order in which components were enabled. A class that has nothing to do
    /// leaves them as they are, and is then left out.
    virtual void OnUpdate();
    virtual void OnLateUpdate();
    virtual void OnDisable() {}
    /// Only for a component that woke. Handles to it, and to what goes with it, still work.
    virtual void OnDestroy() {}

    /// The object, or one above it, has another parent. Only for a component that woke.
    virtual void OnParentChanged() {}
    /// The object gained or lost a child, or their order changed. Likewise.
    virtual void OnChildrenChanged() {}
    /// Its transform's local position changed, for the one that listens.
    virtual void OnMoved() {}

private:
    friend class SceneGraph;
    friend class SceneObject;
    friend class Transform;

    void Run(void (Component::*step)());
    /// Wakes, enables or disables it, as its flags and its object's now call for.
    void Refresh();
    void Shutdown();

    SceneObject* m_owner = nullptr;
    bool m_enabled = true;
    bool m_awake = false;
    bool m_running = false;
    bool m_started = false;
    /// Whether it is on the graph's lists for each step, and whether its class has nothing to do
    /// there, which it finds out when first called.
    bool m_listedForUpdate = false;
    bool m_listedForLateUpdate = false;
    bool m_idleInUpdate = false;
    bool m_idleInLateUpdate = false;
    bool m_dying = false;
    bool m_hasTasks = false;
};

}  // namespace Platform
