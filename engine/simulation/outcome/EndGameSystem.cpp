/*
 * Ends the battle and keeps its statistics. While the status is Playing, each update asks for a
 * forced outcome, then for a lost ship, then for a cleared field, and the first that applies sets
 * the status and collects the figures. Statistics recorded by name must first pass a shared
 * budget; plain values go straight into the JSON object, while collectors wait in a list and write
 * their results into the same object when run.
 */
#include "engine/simulation/outcome/EndGameSystem.h"

#include <algorithm>

#include "engine/components/BehaviorComponents.h"
#include "engine/components/Components.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/core/InputSystem.h"
#include "engine/simulation/core/Keys.h"
#include "engine/simulation/hooks/DebugSwitches.h"
#include "engine/simulation/spawning/SpawnSystem.h"

namespace QELM::Engine {

namespace {

template <typename Component, typename Test>
bool AnyEntity(EntityManager& entities, Test test) {
    for (const Chunk& chunk : entities.CreateEntityQuery<Component>().Chunks()) {
        if (std::ranges::any_of(chunk.Components<Component>(), test)) {
            return true;
        }
    }
    return false;
}

}  // namespace

EndGameSystem::EndGameSystem()
    : ComponentSystemWithInitializer({.After = {"TagSystem"}, .AlwaysUpdate = true}) {}

void EndGameSystem::EnqueueVictory() {
    if (m_pendingStatus == EndStatus::Playing) {
        m_pendingStatus = EndStatus::Victory;
    }
}

void EndGameSystem::EnqueueDefeat() {
    if (m_pendingStatus == EndStatus::Playing) {
        m_pendingStatus = EndStatus::Defeat;
    }
}

// The current status is not checked, so a further call replaces the outcome and collects again.
void EndGameSystem::SwitchTo(EndStatus status) {
    m_status = status;
    CollectStats();
}

// After the end nothing is collected here, so the collectors' figures stay those of the moment of
// the outcome. The reference is to the member itself, whose content a later call may change.
const Platform::Json& EndGameSystem::GetEndGameStats() {
    if (m_status == EndStatus::Playing) {
        CollectStats();
    }
    return m_endGameStats;
}

bool EndGameSystem::RecordStringValue(const std::string& name, const std::string& value) {
    // Admission comes before the write, so a refused call leaves the earlier value in place.
    if (!Admit(name, Store::Value, name.size() + value.size())) {
        return false;
    }
    m_endGameStats[name] = value;
    return true;
}

bool EndGameSystem::RecordNumberValue(const std::string& name, double value) {
    if (!Admit(name, Store::Value, name.size() + sizeof(double))) {
        return false;
    }
    m_endGameStats[name] = value;
    return true;
}

namespace {

// The name "hp" with the types "Archer" and "Knight" counts as 2 + 7 + 7 = 16 bytes.
size_t BytesOf(const std::string& name, const std::vector<std::string>& unitNames) {
    size_t bytes = name.size();
    for (const std::string& unitName : unitNames) {
        bytes += EndGameSystem::BytesOfUnitName(unitName);
    }
    return bytes;
}

}  // namespace

bool EndGameSystem::RecordUnitsTotalHp(const std::string& name,
                                       const std::vector<std::string>& unitNames) {
    if (!Admit(name, Store::Collector, BytesOf(name, unitNames))) {
        return false;
    }
    CollectorNamed(name) = std::make_unique<TotalHpCollector>(unitNames);
    return true;
}

bool EndGameSystem::RecordUnitHps(const std::string& name,
                                  const std::vector<std::string>& unitNames) {
    if (!Admit(name, Store::Collector, BytesOf(name, unitNames))) {
        return false;
    }
    CollectorNamed(name) = std::make_unique<UnitHpCollector>(unitNames);
    return true;
}

bool EndGameSystem::RecordUnitHpPercentage(const std::string& name, Entity unit) {
    const auto found = m_recordedSizes.find(name);
    // The name is counted with the first unit only: for "boss" the first unit costs 4 + 8 = 12
    // bytes, and the second 8 more.
    const bool known = found != m_recordedSizes.end() && found->second.Collector > 0;
    if (!Admit(name, Store::Collector, known ? sizeof(double) : name.size() + sizeof(double),
               known)) {
        return false;
    }
    std::unique_ptr<EndGameStatsCollector>& collector = CollectorNamed(name);
    if (collector == nullptr) {
        collector = std::make_unique<HpPercentageCollector>();
    }
    auto* percentage = dynamic_cast<HpPercentageCollector*>(collector.get());
    if (percentage == nullptr) {
        Log::Error("The stats name {} is already used for {}", name, collector->TypeName());
        return true;
    }
    const auto* health = Entities().TryGet<UnitHealthComponent>(unit);
    // The maximum is noted now because the collector falls back on it once the unit is gone.
    percentage->Add(unit, health != nullptr ? health->MaxHealth.AsDouble() : 0);
    return true;
}

bool EndGameSystem::Admit(const std::string& name, Store store, size_t bytes, bool adding) {
    const auto found = m_recordedSizes.find(name);
    // Only a new name can be refused here; a known one may still change when the number of names
    // is at its bound.
    if (found == m_recordedSizes.end() && m_recordedSizes.size() >= MaxRecordedNames) {
        return false;
    }
    // Works on a copy, into which `part` refers, so that a refusal below leaves the stored sizes
    // untouched.
    Held held = found != m_recordedSizes.end() ? found->second : Held();
    size_t& part = store == Store::Value ? held.Value : held.Collector;
    const size_t after = adding ? part + bytes : bytes;
    // Subtracting `part` first leaves what everything else holds. With 1000 bytes in all, 40 of
    // them in this part, a replacement of 100 is checked as 1060.
    if (m_recordedBytes - part + after > MaxRecordedBytes) {
        return false;
    }
    // When the part shrinks, the unsigned difference wraps, and the addition wraps it back: from
    // 1000, replacing 40 by 10 gives 970. It must run before `part` is overwritten.
    m_recordedBytes += after - part;
    part = after;
    m_recordedSizes[name] = held;
    return true;
}

void EndGameSystem::OnCreate() {
    m_componentGroup = GetEntityQuery<UnitComponent, UnitStatsComponent, UnitHealthComponent,
                                      PositionComponent, BehaviorComponent>();
}

void EndGameSystem::InitializeCrossReferences() {
    Fetch(m_sharedDataSystem, m_spawnSystem, m_inputSystem);
}

void EndGameSystem::OnUpdate() {
    if (m_status != EndStatus::Playing) {
        return;
    }
    if (const EndStatus forced = ForcedStatus(); forced != EndStatus::Playing) {
        SwitchTo(forced);
    } else if (ShipIsLost()) {
        m_shipLost = true;
        SwitchTo(EndStatus::Defeat);
    } else if (FieldIsCleared()) {
        SwitchTo(EndStatus::Victory);
    }
}

EndGameSystem::EndStatus EndGameSystem::ForcedStatus() const {
    const DebugSwitches& switches = DebugSwitches::Current();
    // The order is the priority, as the first demand made is taken: a debug switch beats a queued
    // request, which beats a key, and End beats Home if both went down.
    const std::pair<bool, EndStatus> demands[] = {
        {switches.WinFlag, EndStatus::Victory},
        {switches.LoseFlag, EndStatus::Defeat},
        {m_pendingStatus != EndStatus::Playing, m_pendingStatus},
        {Input::WentDown(Key::End), EndStatus::Defeat},
        {Input::WentDown(Key::Home), EndStatus::Victory},
    };
    for (const auto& [made, status] : demands) {
        if (made) {
            return status;
        }
    }
    return EndStatus::Playing;
}

bool EndGameSystem::ShipIsLost() {
    const bool hasShip = AnyEntity<BehaviorComponent>(Entities(), [](const auto& behavior) {
        return behavior.BehaviorType == BehaviorType::TdShip;
    });
    // The absence of a ship means a loss only after one has been seen. Otherwise a battle would be
    // lost in the updates before its ship appears.
    m_shipSpawned = m_shipSpawned || hasShip;
    return m_shipSpawned && !hasShip;
}

bool EndGameSystem::FieldIsCleared() {
    // An empty field between waves is no victory, so the spawning must have finished first.
    if (m_spawnSystem->Status() != SpawnStatus::Finished) {
        return false;
    }
    const int team = m_sharedDataSystem->SharedData().PlayerData.DefaultPlayerInfo().Team();
    return !AnyEntity<UnitComponent>(Entities(),
                                     [&](const auto& unit) { return unit.TeamId != team; });
}

void EndGameSystem::CollectStats() {
    for (const auto& [name, collector] : m_endGameStatsCollectors) {
        m_endGameStats[name] =
            collector->Collect(m_sharedDataSystem->SharedData(), m_componentGroup, Entities());
    }
    // The frame rate figures are written last and so replace a recorded statistic of the same
    // name.
    CollectFpsStats(m_inputSystem->FpsStats(), m_endGameStats);
}

// Finds the collector by a linear search, or appends an empty place for a new name. The caller
// must fill that place before the statistics are collected, as collecting dereferences each
// pointer. The reference points into the vector and may dangle once another name is appended.
std::unique_ptr<EndGameStatsCollector>& EndGameSystem::CollectorNamed(const std::string& name) {
    for (auto& [known, collector] : m_endGameStatsCollectors) {
        if (known == name) {
            return collector;
        }
    }
    return m_endGameStatsCollectors.emplace_back(name, nullptr).second;
}

}  // namespace QELM::Engine
