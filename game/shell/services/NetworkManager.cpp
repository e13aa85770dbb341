/*
 * Empties the queue of jobs on every frame and, once initialized, counts down to the scripts' next
 * network update. Other threads reach the queue through RunOnMainThread or the function from
 * MainThread, which shares ownership of the queue and so works even after this component has gone.
 */
#include "game/shell/services/NetworkManager.h"

#include "game/shell/services/VelmorManager.h"
#include "platform/core/Time.h"

namespace QELM::TarnWick {

void NetworkManager::Describe(FieldTable<NetworkManager>& table) {
    DescribeSingleton(table).Method("RunOnMainThread", &NetworkManager::RunOnMainThread);
}

Task NetworkManager::Initialize(ProgressCallback progressCallback) {
    m_initialized = true;
    progressCallback(1);
    co_return;
}

void NetworkManager::RunOnMainThread(Job work) {
    if (!work) {
        throw Platform::ArgumentError("There is no work to run", "work");
    }
    m_pendingJobs->Add(std::move(work));
}

std::function<void(NetworkManager::Job)> NetworkManager::MainThread() const {
    return [jobs = m_pendingJobs](Job work) { jobs->Add(std::move(work)); };
}

void NetworkManager::OnUpdate() {
    // Each job is taken out before it runs and the queue's lock is free meanwhile, so a job may
    // queue another. Jobs run even before Initialize.
    while (const Job job = NextJob()) {
        job();
    }
    if (!m_initialized) {
        return;
    }
    // Starts at 0, so the first update comes on the first frame after initialization.
    if (m_nextUpdate > 0) {
        m_nextUpdate -= Platform::Time::DeltaTime();
        return;
    }
    m_nextUpdate = 1;
    VelmorManager::RequiredLuaEnv().Run("NetworkManager:GetRawInstance():Update()");
}

// Jobs still waiting are dropped without being run.
void NetworkManager::OnDestroy() {
    // A job may hold a share in the queue that it lies in.
    while (NextJob()) {
    }
}

}  // namespace QELM::TarnWick
