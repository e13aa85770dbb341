#pragma once

#include <cstdint>
#include <vector>

namespace Platform::Ecs {

class System;

/// Systems that are updated together, one after another. It does not own them.
class SystemGroup {
public:
    /// Appends the system, unless it is listed already.
    void AddSystemToUpdateList(System& system);

    /// Orders the list by the systems' schedules; where those leave a choice, by name.
    /// Throws InvalidOperationError, and keeps the old order, when they form a circle.
    void SortSystemUpdateList();

    const std::vector<System*>& Systems() const { return m_systems; }

    /// What a system throws is logged, and the next system runs.
    void Update();

    /// How many updates have begun, the skipped ones of a stopped group included.
    uint64_t Frames() const { return m_frames; }

    /// The systems after the one that is running are skipped, and so is every later update. For a
    /// world whose content has run away, and must not be driven further.
    void Stop() { m_stopped = true; }
    bool Stopped() const { return m_stopped; }

private:
    std::vector<System*> m_systems;
    uint64_t m_frames = 0;
    bool m_stopped = false;
};

}  // namespace Platform::Ecs
