/*
 * Turns the unit that SelectTargetSystem found under the pointer into a highlight and a cursor.
 * OnUpdate keeps the highlighted unit in m_preSelectedEntity and queues actor events only when it
 * changes, a deselect for the old unit before a select for the new one. While an ability is being
 * aimed, or the pointer is out of bounds, it clears the highlight and leaves the cursor alone.
 * Prefer uses none of this state: it is the pairwise test by which SelectTargetSystem chooses
 * among several hits.
 */
#include "engine/simulation/input/PreSelectionSystem.h"

#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/hooks/ActorEventSink.h"
#include "engine/simulation/input/LocalInputSystem.h"
#include "engine/simulation/input/SelectTargetSystem.h"

namespace QELM::Engine {

namespace {

// Behaviours not named here rank 0, so a hero (1) beats them and a pet or tower troop (-1) loses
// to them. A pet and a tower troop tie, and Prefer goes on to the unit types.
int RankOf(BehaviorType type) {
    switch (type) {
        case BehaviorType::TdHero: return 1;
        case BehaviorType::TdHeroPet:
        case BehaviorType::TdTowerTroop: return -1;
        default: return 0;
    }
}

}  // namespace

PreSelectionSystem::PreSelectionSystem()
    : ComponentSystemWithInitializer({.After = {"TargetingSystem"}}) {}

void PreSelectionSystem::HidePreSelectedEntity() {
    if (!m_preSelectedEntity.IsNull()) {
        m_actorSystem->EnqueueDeselectEvent(m_preSelectedEntity, {}, SelectionType::PreSelection);
        m_preSelectedEntity = Entity::Null;
    }
}

bool PreSelectionSystem::Prefer(const UnitComponent& unit1, const UnitStatsComponent& stats1,
                                const BehaviorComponent& behavior1, FP dis1,
                                const UnitComponent& unit2, const UnitStatsComponent& stats2,
                                const BehaviorComponent& behavior2, FP dis2) {
    if ((stats1.Alive() && stats2.Dead()) || (stats1.Dead() && stats2.Alive())) {
        return stats1.Alive();
    }
    if (unit1.TeamId != unit2.TeamId) {
        return unit1.TeamId == PlayerInfo::DefaultTeamId;
    }
    if (stats1.SelectionPriority != stats2.SelectionPriority) {
        return stats1.SelectionPriority > stats2.SelectionPriority;
    }
    if (RankOf(behavior1.BehaviorType) != RankOf(behavior2.BehaviorType)) {
        return RankOf(behavior1.BehaviorType) > RankOf(behavior2.BehaviorType);
    }
    if (unit1.UnitType() == unit2.UnitType()) {
        return dis1 < dis2;
    }
    // The types differ here, so a Unit beats the rest and a Structure beats only a Missile; other
    // pairs give false.
    return unit1.UnitType() == UnitType::Unit ||
           (unit1.UnitType() == UnitType::Structure && unit2.UnitType() == UnitType::Missile);
}

void PreSelectionSystem::InitializeCrossReferences() {
    Fetch(m_actorSystem, m_sharedDataSystem, m_selectTargetSystem, m_localInputSystem);
}

void PreSelectionSystem::OnUpdate() {
    const SelectionStatus& status = m_localInputSystem->SelectionStatus;
    if (status.IsTargeting() || status.MousePositionType == MousePositionType::OutOfBound) {
        HidePreSelectedEntity();
        return;
    }

    Entity candidate;
    if (status.PreSelectionType == PreSelectionType::Single) {
        candidate = m_selectTargetSystem->TargetEntity();
        CursorHooks& cursor = m_sharedDataSystem->SelectionController();
        if (candidate.IsNull()) {
            cursor.ShowDefaultCursor();
        } else {
            cursor.ShowSelectUnitCursor();
        }
    }
    if (candidate == m_preSelectedEntity) {
        return;
    }
    // Must come before the assignment, as the deselect event goes to whatever m_preSelectedEntity
    // still holds.
    HidePreSelectedEntity();
    m_preSelectedEntity = candidate;
    if (!candidate.IsNull()) {
        m_actorSystem->EnqueueSelectEvent(candidate, {}, SelectionType::PreSelection);
    }
}

}  // namespace QELM::Engine
