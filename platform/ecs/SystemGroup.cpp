/*
 * Orders a list of systems by their schedules and runs them in that order. Adding merely appends,
 * so SortSystemUpdateList has to follow the last addition for the schedules to count. Update walks
 * the list as it stands and looks at the stop flag before each system.
 */
#include "platform/ecs/SystemGroup.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/ecs/System.h"

namespace Platform::Ecs {
namespace {

bool MustPrecede(const System& first, const System& second) {
    return std::ranges::count(second.GetSchedule().After, first.Name()) > 0 ||
           std::ranges::count(first.GetSchedule().Before, second.Name()) > 0;
}

}  // namespace

void SystemGroup::AddSystemToUpdateList(System& system) {
    if (std::ranges::find(m_systems, &system) == m_systems.end()) {
        m_systems.push_back(&system);
    }
}

void SystemGroup::SortSystemUpdateList() {
    std::vector<System*> waiting = m_systems;
    std::ranges::stable_sort(waiting, {}, &System::Name);
    // The system itself is among those waiting, so one that names itself is never ready.
    const auto isReady = [&](const System* system) {
        return std::ranges::none_of(
            waiting, [&](const System* other) { return MustPrecede(*other, *system); });
    };

    std::vector<System*> sorted;
    while (!waiting.empty()) {
        // The search restarts at the front after each pick: with A after C and B free, it yields
        // B, C, A.
        const auto next = std::ranges::find_if(waiting, isReady);
        if (next == waiting.end()) {
            throw InvalidOperationError(fmt::format(
                "The update order has a circle, which holds up {}.", waiting.front()->Name()));
        }
        sorted.push_back(*next);
        waiting.erase(next);
    }
    m_systems = std::move(sorted);
}

void SystemGroup::Update() {
    ++m_frames;
    for (System* system : m_systems) {
        if (m_stopped) {
            return;
        }
        Log::Guard([&] { system->Update(); });
    }
}

}  // namespace Platform::Ecs
