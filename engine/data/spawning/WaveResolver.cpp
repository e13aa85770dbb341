/*
 * Turns the names in a wave's sub-waves into ids, sums up the hit points and removes waits that
 * would never end. Resolve first goes over all sub-waves and sets the life count of an unusable
 * one to 0; only then can DropEndlessWaits judge the waits, since it needs those counts. The
 * constructor works out the cycles beforehand, so ReportCycles speaks of the waits as loaded.
 */
#include "engine/data/spawning/WaveResolver.h"

#include "engine/data/SharedData.h"
#include "engine/data/catalog/ConsoleError.h"

namespace QELM::Engine {
namespace {

/// Takes back each wait for which `endless(awaited, waiterId)` holds.
template <typename Predicate>
void DropWaits(Wave& wave, Predicate endless) {
    for (SubWave& awaited : wave.SubWaves) {
        // A copy, because StopWaitingFor erases from the list. A waiter listed twice loses both
        // waits at once, and its second turn changes nothing.
        const std::vector<int> waiters = awaited.DependentsList();
        for (const int waiter : waiters) {
            if (endless(awaited, waiter)) {
                wave.SubWaves[waiter].StopWaitingFor(awaited);
            }
        }
    }
}

}  // namespace

bool WaveResolver::Resolve(Wave& wave, SharedData& data) {
    WaveResolver resolver(wave, data);
    bool valid = true;
    for (SubWave& subWave : wave.SubWaves) {
        const bool hasPattern = resolver.ResolvePattern(subWave);
        valid &= hasPattern;
        // Only a missing pattern makes the wave invalid. A missing group, unit type or lane just
        // silences the sub-wave.
        if (!hasPattern || !resolver.ResolveRelease(subWave)) {
            subWave.SetLifeCount(0);
        }
    }
    resolver.DropEndlessWaits();
    // The nudge keeps a bounty that should be whole from falling just short of it.
    wave.GoldPerHitPoint = wave.TotalWaveGold / resolver.m_hitPoints + FP::EN8;
    return valid;
}

bool WaveResolver::ResolvePattern(SubWave& subWave) {
    subWave.Pattern = m_data.UnitSpawnPatternData.GetPattern(subWave.PatternRef.Name);
    if (subWave.Pattern == nullptr) {
        LogErrorAndEcho(
            Platform::LogSubject::Defined(m_wave.Name),
            "Spawn Data Validation Failed: Invalid Reference.Wave: <{}> Lane: <{}> SubWave: <{}>",
            m_wave.Name, subWave.LaneName, subWave.Id);
        return false;
    }
    subWave.PatternRef.Id = subWave.Pattern->Id;
    return true;
}

bool WaveResolver::ResolveRelease(SubWave& subWave) {
    if (!(subWave.GroupRef.Name.empty() ? ResolveUnitType(subWave) : ResolveGroup(subWave))) {
        return false;
    }
    subWave.WaypointsRef.Id = m_data.WaypointsData.GetWaypointsId(subWave.WaypointsRef.Name);
    ReportCycles(subWave);
    return subWave.WaypointsRef.Id != 0;
}

bool WaveResolver::ResolveGroup(SubWave& subWave) {
    const SpawnGroupPattern* group = m_data.SpawnGroupPatternData.GetGroup(subWave.GroupRef.Name);
    if (group == nullptr) {
        Report(subWave, Platform::LogSubject::Used(subWave.GroupRef.Name),
               fmt::format("Group cannot be found, Group name <{}>. sub wave <{}>",
                           subWave.GroupRef.Name, subWave.Name));
        return false;
    }
    // The pause builds on the delay of the group's last unit: 1.5 plus a random part of 2 gives
    // 3.5.
    subWave.GroupInterval = group->LongestDelay;
    subWave.GroupRef.Id = group->Id;
    for (const SpawnGroupUnit& member : group->Pattern) {
        CountHitPoints(subWave, member.UnitRef);
    }
    return true;
}

bool WaveResolver::ResolveUnitType(SubWave& subWave) {
    const UnitInfo* unit = m_data.UnitTypeData.GetUnitInfo(subWave.UnitTypeRef.Name);
    if (unit == nullptr) {
        Report(subWave, Platform::LogSubject::Used(subWave.UnitTypeRef.Name),
               fmt::format("Unit cannot be found, Unit name <{}>. sub wave <{}>",
                           subWave.UnitTypeRef.Name, subWave.Name));
        return false;
    }
    subWave.UnitTypeRef.Id = unit->Id;
    // Add copies the reference, so its id is set first. Each such sub-wave gets a group of its
    // own.
    subWave.GroupRef.Id = m_data.SpawnGroupPatternData.Add(subWave.UnitTypeRef);
    CountHitPoints(subWave, subWave.UnitTypeRef);
    return true;
}

void WaveResolver::CountHitPoints(const SubWave& subWave, const DataReference& unit) {
    // By name, since the groups are validated after the waves.
    const auto health = m_data.UnitTypeData.GetUnitComponentData<UnitHealthComponent>(unit.Name);
    // LifeCount still holds the count from the record here. Two units of 50 points in a group
    // released 5 times add 500; if that is the whole wave, 100 gold come to 0.2 a point before the
    // nudge.
    m_hitPoints += health.MaxHealth * subWave.LifeCount();
}

void WaveResolver::ReportCycles(const SubWave& subWave) const {
    for (const int waiter : subWave.DependentsList()) {
        // Each wait on a cycle gets its own line, so two sub-waves that wait for each other are
        // reported from both sides if both get this far.
        if (m_cycles.OnCycle(subWave.Id, waiter)) {
            Report(subWave, Platform::LogSubject::Defined(m_wave.SubWaves[waiter].Name),
                   fmt::format("Circular dependency has been detected, Sub Waves are <{}> and <{}>",
                               m_wave.SubWaves[waiter].Name, subWave.Name));
        }
    }
}

void WaveResolver::Report(const SubWave& subWave, const Platform::LogSubject& subject,
                          std::string_view problem) const {
    Log::Error(subject, "Spawn Data Error: {}. in lane <{}> of wave <{}>", problem,
               subWave.LaneName, m_wave.Name);
}

void WaveResolver::DropEndlessWaits() {
    // The signal comes from a sub-wave's last group, so one that releases nothing never gives it.
    DropWaits(m_wave, [](const SubWave& awaited, int) { return !awaited.Alive(); });

    // That may have opened cycles, whose other waits can then stay.
    const WaitCycles remaining(m_wave);
    // The cycles are not worked out again while waits are dropped, so all waits of a cycle go, not
    // just one. If 0 and 1 wait for each other and 2 waits for 1, only 2 keeps its wait.
    DropWaits(m_wave, [&](const SubWave& awaited, int waiter) {
        return remaining.OnCycle(awaited.Id, waiter);
    });
}

}  // namespace QELM::Engine
