/*
 * Counts down the units of one released group and enqueues the spawn, waypoint and bounty actions
 * of each that is due. A unit leaves the group in the same update, and the empty group tells the
 * caller to drop the task. The last of a sub-wave's tasks also signals the sub-waves that depend
 * on it.
 */
#include "engine/simulation/spawning/SpawnGroupTask.h"

#include "engine/simulation/actions/ActionSystem.h"

namespace QELM::Engine {

// The pattern is copied, since Update changes its countdowns and erases its units. The lane, the
// unit types and the sub-wave are held by pointer and must outlive the task.
SpawnGroupTask::SpawnGroupTask(SubWave& owner, FP dispersal, const SharedData& sharedData)
    : m_group(sharedData.SpawnGroupPatternData.GetGroup(owner.GroupRef.Id).Pattern),
      m_dispersal(dispersal),
      m_waypoints(&sharedData.WaypointsData.GetWaypoints(owner.WaypointsRef.Id)),
      m_unitTypes(&sharedData.UnitTypeData),
      m_ownerSubWave(&owner) {}

bool SpawnGroupTask::Update(FP deltaTime, ActionSystem& actions) {
    for (SpawnGroupUnit& unit : m_group) {
        unit.Countdown -= deltaTime;
        if (unit.Countdown <= 0) {
            Spawn(unit, actions);
        }
    }
    // The same test as in the loop, so no unit spawns twice, and one of unknown type is dropped
    // too.
    std::erase_if(m_group, [](const SpawnGroupUnit& unit) { return unit.Countdown <= 0; });
    if (m_group.empty() && !m_ownerSubWave->Alive()) {
        SignalDependents(*m_ownerSubWave);
    }
    return m_group.empty();
}

void SpawnGroupTask::SignalDependents(const SubWave& subWave) {
    for (const int dependent : subWave.DependentsList()) {
        subWave.ParentWave->SubWaves[dependent].Signal();
    }
}

SpawnGroupTask::Entrance SpawnGroupTask::EntranceAt(FP offset) const {
    const FVector2 centre =
        WaypointExtensions::CalculateWaypointLerpPosition(*m_waypoints, 0, m_dispersal);
    if (offset == 0) {
        return {centre, m_dispersal};
    }

    const FVector along = m_waypoints->Orientations[0].x0y();
    const FVector side = FVector::Cross(FVector::up, along);
    const FVector point = centre.x0y() + side * offset;
    const FVector fromLeftEdge = point - m_waypoints->RouteLeftEdge[0].x0y();
    // Without its part along the lane, the vector measures only the distance across the road.
    const FP distance = (fromLeftEdge - FVector::Project(fromLeftEdge, along)).xz().magnitude();
    const FP dispersal = distance / m_waypoints->RoadWidth;
    // The magnitude has no sign, so the side supplies it. On a road 4 wide, a point 3 to the side
    // of the left edge gives 0.75, and one 1 beyond that edge gives -0.25.
    return {point.xz(), FVector::Dot(fromLeftEdge, side) < 0 ? -dispersal : dispersal};
}

void SpawnGroupTask::Spawn(const SpawnGroupUnit& unit, ActionSystem& actions) {
    // An unknown unit type was reported when the level was loaded.
    const UnitInfo* info = m_unitTypes->GetUnitInfo(unit.UnitRef.Id);
    if (info == nullptr) {
        return;
    }
    const Entrance entrance = EntranceAt(unit.Offset);
    const Entity entity = actions.EnqueueSpawnUnitAction(
        {PlayerInfo::DefaultEnemyTeamId, PlayerInfo::DefaultEnemyPlayerId, info->TypeInfo()},
        entrance.Point);
    actions.EnqueueSetUnitWaypointsAction(entity, m_waypoints->Id, entrance.Dispersal);

    Wave& wave = *m_ownerSubWave->ParentWave;
    // With 200 health and 0.05 gold per hit point the bounty is 10, which is then taken from the
    // wave's total.
    const FP bounty = info->GetComponent<UnitHealthComponent>().MaxHealth * wave.GoldPerHitPoint;
    actions.EnqueueSetUnitBounty(entity, bounty);
    wave.TotalWaveGold -= bounty;
}

}  // namespace QELM::Engine
