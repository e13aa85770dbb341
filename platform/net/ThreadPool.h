#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace Platform::Net {

/// Threads for work that waits on the network, started as they are needed. Only the thread that
/// owns the pool calls it.
class ThreadPool {
public:
    /// Work should give up soon after its token is stopped. What it throws is logged.
    using Work = std::function<void(std::stop_token)>;

    static ThreadPool& Shared();

    ~ThreadPool() { Shutdown(); }

    void Run(Work work);

    /// Stops and joins the workers, and drops on this thread the work that has not begun. The
    /// pool can be used again afterwards.
    void Shutdown();

private:
    void Serve(const std::stop_token& stop);
    Work Take(const std::stop_token& stop);

    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::deque<Work> m_queue;
    size_t m_idle = 0;
    std::vector<std::jthread> m_workers;
};

}  // namespace Platform::Net
