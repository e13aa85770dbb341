#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace QELM::TarnWick {

/// Jobs in the order in which they came, from any thread. They are only ever moved, so a job's Lua
/// references are touched by nobody but whoever takes it.
class JobQueue {
public:
    using Job = std::function<void()>;

    /// An empty job is dropped: it would read as the end of the queue and hold up those behind it.
    void Add(Job job) {
        if (!job) {
            return;
        }
        const std::scoped_lock lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }

    /// Empty when there is none.
    Job Take() {
        const std::scoped_lock lock(m_mutex);
        if (m_jobs.empty()) {
            return {};
        }
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        return job;
    }

private:
    std::mutex m_mutex;
    std::deque<Job> m_jobs;
};

}  // namespace QELM::TarnWick
