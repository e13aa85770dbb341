/*
 * Takes a component through its life: waking, enabling, disabling and destruction. Refresh is the
 * centre of it: it compares what the flags and the owner's state call for with what was last in
 * force, and calls the steps that lie between. SetEnabled and Shutdown change a flag and leave the
 * rest to it. Tasks are separate from this, since they depend on the object being active and not
 * on the component being enabled.
 */
#include "platform/scene/Component.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneGraph.h"

namespace Platform {
namespace {

// The parameters are taken by value because they must live on in the coroutine after CallAfter
// returns. A delay of 2 and a period of 0.5 call at about 2, 2.5 and 3 seconds; a period of 0
// calls once.
Task CallRepeatedly(double delay, std::function<void()> action, double period) {
    co_await WaitSeconds(delay);
    action();
    while (period > 0) {
        co_await WaitSeconds(period);
        action();
    }
}

}  // namespace

void Component::Describe(FieldTable<Component>& table) {
    table.Property("Enabled", &Component::Enabled, &Component::SetEnabled)
        .Property("IsActiveAndEnabled", &Component::IsActiveAndEnabled)
        .Property("Owner", &Component::Owner)
        .Property("Transform", &Component::GetTransform)
        .Method("StartTask", &Component::StartTask)
        .Method("StopAllTasks", &Component::StopAllTasks)
        .Method("CallAfter", &Component::CallAfter);
}

void Component::SetEnabled(bool enabled) {
    // Before waking, the flag is only recorded; the Refresh that wakes the component reads it.
    if (std::exchange(m_enabled, enabled) != enabled && m_awake) {
        Refresh();
    }
}

TaskHandle Component::StartTask(Task task) {
    if (m_dying || !m_owner->m_active) {
        Log::Error("{} cannot start a task: \"{}\" is not active.", GetType().Name,
                   m_owner->Path());
        return {};
    }
    // Lets StopAllTasks skip the scheduler for a component that never started a task.
    m_hasTasks = true;
    return SceneGraph::Get().Tasks.Start(*this, std::move(task));
}

void Component::StopAllTasks() {
    if (std::exchange(m_hasTasks, false)) {
        SceneGraph::Get().Tasks.StopAll(*this);
    }
}

TaskHandle Component::CallAfter(double delay, std::function<void()> action, double period) {
    return StartTask(CallRepeatedly(delay, std::move(action), period));
}

// Reached when a class does not override it, and marks the component as idle for this step. An
// override that calls it would mark itself idle too.
void Component::OnUpdate() {
    m_idleInUpdate = true;
    SceneGraph::Get().Unlist();
}

void Component::OnLateUpdate() {
    m_idleInLateUpdate = true;
    SceneGraph::Get().Unlist();
}

void Component::Run(void (Component::*step)()) {
    try {
        (this->*step)();
    } catch (const std::exception& error) {
        Log::Error("{} on \"{}\": {}", GetType().Name, m_owner->Path(), error.what());
    }
}

void Component::Refresh() {
    if (!m_awake && !m_dying && m_owner->m_active) {
        // Set before OnWake, which may call SetEnabled and so come back here: the flag prevents a
        // second waking, and a component that disables itself there never gets OnEnable.
        m_awake = true;
        Run(&Component::OnWake);
    }
    if (!m_owner->m_active) {
        StopAllTasks();
    }
    const bool running = m_awake && m_enabled && !m_dying && m_owner->m_active;
    // The new state is stored before any step runs, so a nested call sees it. The object's own
    // transform keeps the flag but is neither listed nor told.
    if (std::exchange(m_running, running) == running || this == m_owner->m_transform) {
        return;
    }
    if (running) {
        SceneGraph::Get().List(*this);
        Run(&Component::OnEnable);
    } else {
        SceneGraph::Get().Unlist();
        Run(&Component::OnDisable);
    }
}

void Component::Shutdown() {
    if (std::exchange(m_dying, true)) {
        return;
    }
    StopAllTasks();
    // With m_dying set, this can only disable, so OnDisable comes before OnDestroy, and neither
    // can start a task.
    Refresh();
    if (m_awake) {
        Run(&Component::OnDestroy);
    }
}

}  // namespace Platform
