#include "engine/simulation/core/FPSTracker.h"

namespace QELM::Engine {

namespace {

// The first seconds of a battle are still paying for its loading.
constexpr int WarmUpSeconds = 3;

}  // namespace

void FPSTracker::Update(float frameSeconds) {
    m_progress += frameSeconds;
    ++m_counter;
    if (m_progress < 1) {
        return;
    }
    m_fps = m_counter;
    m_progress -= 1;
    m_counter = 0;
    if (++m_fpsCount > WarmUpSeconds) {
        ++m_fpsStats[m_fps];
    }
}

}  // namespace QELM::Engine
