#pragma once

#include <vector>

#include "engine/data/SharedData.h"

namespace QELM::Engine {

class ActionSystem;

/// A group that a sub-wave has released, and whose units enter the lane as their delays run out.
class SpawnGroupTask {
public:
    /// `dispersal` is the group's place across the lane.
    SpawnGroupTask(SubWave& owner, FP dispersal, const SharedData& sharedData);

    /// Spawns the units that are due. True when all are out.
    bool Update(FP deltaTime, ActionSystem& actions);

    /// Tells the sub-waves that wait for this one that it has released everything.
    static void SignalDependents(const SubWave& subWave);

private:
    struct Entrance {
        FVector2 Point;
        FP Dispersal;
    };

    Entrance EntranceAt(FP offset) const;
    void Spawn(const SpawnGroupUnit& unit, ActionSystem& actions);

    /// The units still to come.
    std::vector<SpawnGroupUnit> m_group;
    FP m_dispersal;
    const Waypoints* m_waypoints;
    const UnitTypeData* m_unitTypes;
    SubWave* m_ownerSubWave;
};

}  // namespace QELM::Engine
