#pragma once

#include <string>
#include <vector>

#include "engine/data/catalog/DataReference.h"
#include "engine/data/spawning/UnitSpawnPatternData.h"

namespace QELM::Engine {

struct Wave;

/// A run of groups on one lane, and the state of its pacing during the battle.
///
/// After validation a sub-wave that is alive has a pattern, a group and a lane, and waits only for
/// sub-waves that will come to an end.
class SubWave {
public:
    SubWave(Wave& parent, int id, const Proto::SpawnLane& lane, const Proto::SubWave& record);

    /// Groups still to release.
    int LifeCount() const { return m_lifeCount; }
    void SetLifeCount(int count) { m_lifeCount = count; }
    bool Alive() const { return m_lifeCount > 0; }

    /// The ids of the sub-waves that wait for this one, once for each wait.
    const std::vector<int>& DependentsList() const { return m_dependents; }

    /// One of the sub-waves that this one waits for has released everything.
    void Signal() { --m_lockCount; }

    /// Advances the pacing by a frame of `dt` seconds; true when a group is due, which is then
    /// counted as released. Only for a sub-wave that is alive.
    bool UpdateCooldown(FP dt, FRandom& random);

    /// Makes this sub-wave wait for `other`, or takes every such wait back.
    void WaitFor(SubWave& other);
    void StopWaitingFor(SubWave& other);

    std::string LaneName;
    std::string Name;
    /// The index in the wave, counted from 0 over all its lanes.
    int Id;
    Wave* ParentWave;
    /// The fixed part of the pause between two groups, in seconds.
    FP GroupInterval{};
    const UnitSpawnPattern* Pattern = nullptr;
    DataReference PatternRef;
    /// Look the group up by id: the one-unit group of a unit-type sub-wave has no name here.
    DataReference GroupRef;
    /// Empty when the record names a group.
    DataReference UnitTypeRef;
    DataReference WaypointsRef;

private:
    FP m_cooldown;
    int m_lockCount = 0;
    int m_lifeCount;
    std::vector<int> m_dependents;
};

struct Wave {
    /// From 1, in the order of play.
    int WaveId = 0;
    /// A unit's bounty for each point of its maximum health.
    FP GoldPerHitPoint{};
    /// The spawner lowers this by each bounty that it hands out.
    FP TotalWaveGold{};
    FP BonusGold{};
    std::string Name;
    /// Seconds.
    FP StartDelay{};
    FP CallWaveCountdown{};
    /// Index = sub-wave id.
    std::vector<SubWave> SubWaves;
};

}  // namespace QELM::Engine
