/*
 * Paces a sub-wave's groups and keeps both sides of a wait in step: the lock count of the waiter
 * and the dependents of the awaited one.
 */
#include "engine/data/spawning/Wave.h"

namespace QELM::Engine {

SubWave::SubWave(Wave& parent, int id, const Proto::SpawnLane& lane, const Proto::SubWave& record)
    : LaneName(lane.name()),
      Name(record.name()),
      Id(id),
      ParentWave(&parent),
      PatternRef(record.pattern_name()),
      GroupRef(record.group_pattern()),
      UnitTypeRef(record.group_pattern().empty() ? record.unit_type() : ""),
      WaypointsRef(lane.route_name()),
      m_cooldown(record.initial_delay()),
      m_lifeCount(record.count()) {}

bool SubWave::UpdateCooldown(FP dt, FRandom& random) {
    if (m_lockCount > 0) {
        return false;
    }
    // Reaching zero is not yet a release: with 0.1 left and a frame of 0.2 this call returns
    // false, and the next one releases.
    if (m_cooldown > 0) {
        m_cooldown -= dt;
        return false;
    }
    --m_lifeCount;
    // What the last frame overshot is dropped; the levels' pacing is tuned to that.
    const FRangeInterval& interval = Pattern->SpawnInterval();
    m_cooldown = GroupInterval + random.Next(interval.Min, interval.Max);
    return true;
}

void SubWave::WaitFor(SubWave& other) {
    other.m_dependents.push_back(Id);
    ++m_lockCount;
}

void SubWave::StopWaitingFor(SubWave& other) {
    // Erases every entry of this id, so a sub-wave that waited twice loses two locks.
    m_lockCount -= static_cast<int>(std::erase(other.m_dependents, Id));
}

}  // namespace QELM::Engine
