#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Platform {

/// Work that completes at the start of a later frame; a task can `co_await` it. Copies share one
/// outcome, and the work goes ahead even when all are dropped.
template <typename T>
class Request {
public:
    bool IsDone() const { return m_state->Done; }
    bool Succeeded() const { return m_state->Done && m_state->Failure.empty(); }

    /// Null or empty until done, and after a failure.
    const T& Result() const { return m_state->Result; }

    /// Why it failed.
    const std::string& Failure() const { return m_state->Failure; }

    /// What was thrown when it failed, if anything was, for a waiting task that must tell one
    /// kind of failure from another.
    const std::exception_ptr& Exception() const { return m_state->Exception; }

    /// For whoever does the work.
    void Complete(T result, std::string failure = {}, std::exception_ptr exception = {}) const {
        *m_state = {std::move(result), std::move(failure), std::move(exception), true};
    }

private:
    struct State {
        T Result{};
        std::string Failure;
        std::exception_ptr Exception;
        bool Done = false;
    };

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace Platform
