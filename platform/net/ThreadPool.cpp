/*
 * Runs queued work on at most 16 threads. Run queues an item and may add a worker; each worker
 * loops in Serve, taking one item at a time until its token is stopped.
 */
#include "platform/net/ThreadPool.h"

#include "platform/core/Log.h"

namespace Platform::Net {
namespace {

constexpr size_t MaxWorkers = 16;

}  // namespace

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool;
    return pool;
}

void ThreadPool::Run(Work work) {
    const std::scoped_lock lock(m_mutex);
    m_queue.push_back(std::move(work));
    // A notified worker counts as idle until it wakes, so the queue's length is compared: two
    // items with one idle worker give 2 > 1 and start a thread.
    if (m_queue.size() > m_idle && m_workers.size() < MaxWorkers) {
        m_workers.emplace_back([this](const std::stop_token& stop) { Serve(stop); });
    }
    m_wake.notify_one();
}

void ThreadPool::Shutdown() {
    for (std::jthread& worker : m_workers) {
        worker.request_stop();
    }
    // Joins without holding m_mutex, which a stopping worker needs to leave Take.
    m_workers.clear();
    m_queue.clear();
}

void ThreadPool::Serve(const std::stop_token& stop) {
    while (Work work = Take(stop)) {
        Log::Guard([&] { work(stop); });
    }
}

ThreadPool::Work ThreadPool::Take(const std::stop_token& stop) {
    std::unique_lock lock(m_mutex);
    ++m_idle;
    m_wake.wait(lock, stop, [this] { return !m_queue.empty(); });
    --m_idle;
    if (stop.stop_requested()) {
        return nullptr;
    }
    Work work = std::move(m_queue.front());
    m_queue.pop_front();
    return work;
}

}  // namespace Platform::Net
