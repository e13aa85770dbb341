/*
 * Keeps a count of standing structures for each capped card. The caps are read once, in the first
 * update; each update then zeroes the counts and tallies the units afresh, so nothing has to
 * adjust a count when a tower comes or goes.
 */
#include "engine/simulation/core/TowerBuildLimitSystem.h"

#include <utility>

#include "engine/components/UnitComponent.h"
#include "engine/simulation/SharedDataSystem.h"

namespace QELM::Engine {

TowerBuildLimitSystem::TowerBuildLimitSystem()
    : JobComponentSystemWithInitializer({.After = {"TagSystem"}, .Before = {"EndGameSystem"}}) {}

void TowerBuildLimitSystem::InitializeCrossReferences() {
    Fetch(m_sharedDataSystem);
}

void TowerBuildLimitSystem::OnUpdate() {
    // The flag is set even if there are no settings, so they are not looked for again.
    if (!std::exchange(m_limitsRead, true)) {
        ReadLimits();
    }
    for (auto& [cardId, limit] : m_limits) {
        limit.Built = 0;
    }
    ForEach([&](const UnitComponent& unit) {
        if (unit.CardId() == 0 || unit.UnitType() != UnitType::Structure) {
            return;
        }
        // Uses find because operator[] would add a record for a card without a cap.
        if (const auto limit = m_limits.find(unit.CardId()); limit != m_limits.end()) {
            ++limit->second.Built;
        }
    });
}

void TowerBuildLimitSystem::ReadLimits() {
    if (const auto& settings = m_sharedDataSystem->SharedData().InGameSettings) {
        for (const auto& entry : settings->tower_build_limits()) {
            m_limits[entry.card_id()] = {.Limit = entry.build_limit(), .Name = entry.card_name()};
        }
    }
}

}  // namespace QELM::Engine
