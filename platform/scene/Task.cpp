/*
 * Drives a coroutine one await at a time. Awaiting stores a condition or a nested task in the
 * promise; a later step checks these and resumes the coroutine once neither holds it back. A
 * nested task's error waits in the promise too, until the awaiting coroutine resumes.
 */
#include "platform/scene/Task.h"

#include "platform/core/Time.h"

namespace Platform {
namespace {

/// Whether the awaited task has more to do. Its error is kept for the one that awaits it.
bool StepNested(Task::promise_type& promise) {
    try {
        return promise.Nested.Step();
    } catch (...) {
        promise.NestedFailure = std::current_exception();
        promise.Nested = {};
        return false;
    }
}

}  // namespace

Task& Task::operator=(Task&& other) noexcept {
    Task old(std::move(other));
    std::swap(m_coroutine, old.m_coroutine);
    return *this;
}

Task::~Task() {
    if (m_coroutine) {
        m_coroutine.destroy();
    }
}

bool Task::Step() {
    if (IsDone()) {
        return false;
    }
    promise_type& promise = m_coroutine.promise();
    if (StepNested(promise) || (promise.IsReady && !promise.IsReady())) {
        return true;
    }
    // Both are cleared before resuming, because the resumed code fills them again at its next
    // await.
    promise.IsReady = nullptr;
    promise.Nested = {};
    m_coroutine.resume();
    if (promise.Failure) {
        std::rethrow_exception(promise.Failure);
    }
    // Starts a task that was just awaited within the same frame. The result is dropped, so even
    // one that finishes here lets its awaiter go on only at the next step.
    StepNested(promise);
    return !IsDone();
}

void Task::promise_type::NestedAwaiter::await_resume() const {
    if (Promise->NestedFailure) {
        // Cleared as it is thrown, or the next nested await would throw it again.
        std::rethrow_exception(std::exchange(Promise->NestedFailure, nullptr));
    }
}

std::suspend_always Task::promise_type::await_transform(WaitSeconds wait) {
    IsReady = [end = Time::Now() + wait.Seconds] { return Time::Now() >= end; };
    return {};
}

std::suspend_always Task::promise_type::await_transform(const WaitUntil& wait) {
    IsReady = wait.Condition;
    return {};
}

std::suspend_always Task::promise_type::await_transform(const TaskHandle& other) {
    IsReady = [other] { return !other.IsRunning() && !other.HasFailed(); };
    return {};
}

Task::promise_type::NestedAwaiter Task::promise_type::await_transform(Task&& nested) {
    Nested = std::move(nested);
    return {{}, this};
}

void ValueTraits<Task>::Read(const Value& value, Task& target, const Resolver&) {
    Task* boxed = value.Unbox<Task>();
    if (!boxed) {
        value.Reject("a task");
    }
    target = std::move(*boxed);
}

}  // namespace Platform
