#pragma once

#include <memory>

#include "game/shell/kernel/MonoSingleton.h"
#include "game/shell/services/JobQueue.h"

namespace QELM::TarnWick {

/// Runs the jobs that other threads leave for the main one and, about once a second, the menu
/// scripts' network update.
class NetworkManager : public MonoSingleton<NetworkManager> {
public:
    using Job = JobQueue::Job;

    static void Describe(FieldTable<NetworkManager>& table);

    Task Initialize(ProgressCallback progressCallback) override;

    /// From any thread. A job queued while jobs are running runs in that same frame.
    void RunOnMainThread(Job work);

    /// RunOnMainThread for a thread that cannot know whether this component still exists.
    std::function<void(Job)> MainThread() const;

    /// Empty when there is none.
    Job NextJob() { return m_pendingJobs->Take(); }

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    const std::shared_ptr<JobQueue> m_pendingJobs = std::make_shared<JobQueue>();
    bool m_initialized = false;

    /// Seconds of scaled frame time.
    float m_nextUpdate = 0;
};

}  // namespace QELM::TarnWick
