#pragma once

#include <map>

namespace QELM::Engine {

/// Counts the frames of each second of real time.
class FPSTracker {
public:
    void Update(float frameSeconds);

    /// Frames in the last whole second.
    int FPS() const { return m_fps; }

    /// For each frame rate, the number of seconds that had it. The first three are left out.
    const std::map<int, int>& FpsStats() const { return m_fpsStats; }

private:
    int m_fps = 0;
    std::map<int, int> m_fpsStats;
    float m_progress = 0;
    int m_counter = 0;
    int m_fpsCount = 0;
};

}  // namespace QELM::Engine
