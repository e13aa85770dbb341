#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/ValueTraits.h"

namespace Platform {

/// `co_await NextFrame();`
struct NextFrame {};

/// Waits on frame time, which the time scale affects.
struct WaitSeconds {
    explicit WaitSeconds(double seconds) : Seconds(seconds) {}
    double Seconds;
};

/// Asks once a frame, from the next one on.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> condition) : Condition(std::move(condition)) {}
    std::function<bool()> Condition;
};

class TaskHandle;

/// A step-wise task: a coroutine that does nothing until it is started (`Component::StartTask`) or
/// awaited, and is then resumed once a frame. It can `co_await`:
///
///  - `NextFrame`, `WaitSeconds` and `WaitUntil`;
///  - another Task, which starts at once, and whose error comes out of the `co_await`;
///  - the TaskHandle of a task that runs by itself;
///  - anything with an `IsDone()`, such as an asset Request.
///
/// Every await costs at least a frame, even when there is nothing to wait for. A task outlives the
/// call that made it: take parameters by value, and do not make one of a lambda with captures.
///
/// g++ 12 destroys twice the members of a lambda or braced aggregate written inside a `co_await`.
/// References, `this`, numbers and Handles come to no harm; anything else (a string, a shared_ptr)
/// needs the lambda or aggregate named in a statement of its own first.
class [[nodiscard]] Task {
public:
    struct promise_type;

    /// A task with nothing to do.
    Task() = default;
    Task(Task&& other) noexcept : m_coroutine(std::exchange(other.m_coroutine, {})) {}
    Task& operator=(Task&& other) noexcept;
    ~Task();

    /// Runs to the next await, unless the present one still holds, and returns whether there is
    /// more to do. What the task throws ends it and comes out here.
    bool Step();

    bool IsDone() const { return !m_coroutine || m_coroutine.done(); }

private:
    explicit Task(std::coroutine_handle<promise_type> coroutine) : m_coroutine(coroutine) {}

    std::coroutine_handle<promise_type> m_coroutine;
};

struct Task::promise_type {
    struct NestedAwaiter : std::suspend_always {
        promise_type* Promise;
        void await_resume() const;
    };

    Task get_return_object() {
        return Task(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { Failure = std::current_exception(); }

    std::suspend_always await_transform(NextFrame) { return {}; }
    std::suspend_always await_transform(WaitSeconds wait);
    std::suspend_always await_transform(const WaitUntil& wait);
    std::suspend_always await_transform(const TaskHandle& other);
    NestedAwaiter await_transform(Task&& nested);

    template <std::copy_constructible Work>
    requires requires(Work work) { work.IsDone(); }
    std::suspend_always await_transform(const Work& work) {
        IsReady = [work] { return work.IsDone(); };
        return {};
    }

    /// Empty when the next step may go ahead.
    std::function<bool()> IsReady;
    Task Nested;
    std::exception_ptr NestedFailure;
    std::exception_ptr Failure;
};

/// A started task. It runs whether or not the handle is kept.
class TaskHandle {
public:
    struct State;

    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    /// False once it has finished, failed or been stopped, and for an empty handle.
    bool IsRunning() const;
    bool IsDone() const { return !IsRunning(); }

    /// Whether an error ended it. A task that awaits it is then never resumed.
    bool HasFailed() const;

    /// Ends it where it is; a task that awaits it goes on.
    void Stop() const;

private:
    std::shared_ptr<State> m_state;
};

/// A task cannot be copied, so reading it out of its box empties the box.
template <>
struct ValueTraits<Task> {
    static Value Write(Task&& source) { return Value::Boxed(std::move(source)); }
    static void Read(const Value& value, Task& target, const Resolver&);
};

template <>
struct ValueTraits<TaskHandle> : BoxedTraits<TaskHandle> {};

}  // namespace Platform
