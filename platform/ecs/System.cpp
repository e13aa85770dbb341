/*
 * Runs a system's frame: decides from its queries whether it is awake, reports changes of that
 * state, then updates it and plays back its recorded commands.
 */
#include "platform/ecs/System.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace Platform::Ecs {

std::string_view System::Name() const {
    // "Game::Move" gives "Move"; a name without a colon is kept whole.
    const size_t colon = m_fullName.rfind(':');
    return std::string_view(m_fullName).substr(colon == std::string::npos ? 0 : colon + 1);
}

bool System::ShouldRun() const {
    return m_schedule.AlwaysUpdate || m_queries.empty() ||
           !std::ranges::all_of(m_queries, &EntityQuery::IsEmptyIgnoreFilter);
}

void System::Update() {
    m_lastUpdateSeconds = 0;
    SetRunning(ShouldRun());
    if (!m_running) {
        return;
    }
    const double start = Time::RealTime();
    try {
        OnUpdate();
    } catch (...) {
        // Commands recorded before the error still take effect; the reported time stays 0.
        m_postUpdateCommands.Playback(*m_entities);
        throw;
    }
    m_postUpdateCommands.Playback(*m_entities);
    m_lastUpdateSeconds = Time::RealTime() - start;
}

EntityQuery System::GetEntityQuery(const ComponentTypes& types) {
    const EntityQuery query = m_entities->CreateEntityQuery(types);
    const auto isSame = [&](const EntityQuery& owned) { return owned.HasSameTypes(query); };
    // Each set of types is kept once, so calling this every frame does not lengthen the list that
    // ShouldRun scans.
    if (std::ranges::none_of(m_queries, isSame)) {
        m_queries.push_back(query);
    }
    return query;
}

void System::SetRunning(bool running) {
    if (running == m_running) {
        return;
    }
    m_running = running;
    if (running) {
        OnStartRunning();
    } else {
        OnStopRunning();
    }
}

}  // namespace Platform::Ecs
