/*
 * Runs started tasks: the first step happens inside the start call, later ones once a frame from
 * the resume loop. The scheduler and the handles share one state per task, so stopping through
 * either ends the same work, and finished states leave the list after the loop.
 */
#include "platform/scene/TaskScheduler.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Platform {

struct TaskHandle::State {
    Task Work;
    const Object* Owner = nullptr;
    int LastFrame = 0;
    bool Running = true;
    bool Stepping = false;
    bool Failed = false;

    void Step() {
        LastFrame = Time::FrameCount();
        Stepping = true;
        Failed = !Log::Guard([this] { Work.Step(); });
        Stepping = false;
        // A stop requested during the step only cleared `Running`; calling it again now that the
        // coroutine has suspended destroys its frame.
        if (Failed || !Running || Work.IsDone()) {
            Stop();
        }
    }

    /// A task may stop itself, and its frame must then last until it has suspended.
    void Stop() {
        Running = false;
        if (!Stepping) {
            Work = {};
        }
    }
};

bool TaskHandle::IsRunning() const {
    return m_state && m_state->Running;
}

bool TaskHandle::HasFailed() const {
    return m_state && m_state->Failed;
}

void TaskHandle::Stop() const {
    // The copy keeps the state alive even if destroying the task's frame destroys this handle.
    if (const auto state = m_state) {
        state->Stop();
    }
}

TaskHandle TaskScheduler::Start(const Object& owner, Task task) {
    const auto state = std::make_shared<TaskHandle::State>();
    state->Work = std::move(task);
    state->Owner = &owner;
    // Listed before its first step, so that a `StopAll` made by that step finds it.
    m_tasks.push_back(state);
    state->Step();
    return TaskHandle(state);
}

void TaskScheduler::StopAll(const Object& owner) {
    // By index, here and below: the code that runs may start tasks.
    for (size_t i = 0; i < m_tasks.size(); ++i) {
        if (m_tasks[i]->Owner == &owner) {
            m_tasks[i]->Stop();
        }
    }
}

void TaskScheduler::ResumeAll() {
    for (size_t i = 0; i < m_tasks.size(); ++i) {
        // Skips a task that was started or resumed earlier in this frame.
        if (m_tasks[i]->Running && m_tasks[i]->LastFrame != Time::FrameCount()) {
            m_tasks[i]->Step();
        }
    }
    std::erase_if(m_tasks, [](const auto& state) { return !state->Running; });
}

void TaskScheduler::Clear() {
    for (const auto& state : std::exchange(m_tasks, {})) {
        state->Stop();
    }
}

}  // namespace Platform
