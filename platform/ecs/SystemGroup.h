#pragma once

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

private:
    std::vector<System*> m_systems;
};

}  // namespace Platform::Ecs
