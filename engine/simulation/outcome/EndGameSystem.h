#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/simulation/SystemBases.h"
#include "engine/simulation/outcome/EndGameStatsCollector.h"

namespace QELM::Engine {

class InputSystem;
class SharedDataSystem;
class SpawnSystem;

/// Decides, once, that the battle is won or lost, and gathers its statistics at that moment. It is
/// lost when the ship is gone, and won when the waves are over and no other team has a unit left;
/// a corpse counts until it is removed.
class EndGameSystem final : public ComponentSystemWithInitializer {
public:
    enum class EndStatus { Playing, Victory, Defeat };

    using EndGameStatsCollector = Engine::EndGameStatsCollector;

    EndGameSystem();

    EndStatus Status() const { return m_status; }

    /// Asks for an outcome in the next update. The first request wins.
    void EnqueueVictory();
    void EnqueueDefeat();

    void SwitchTo(EndStatus status);

    /// An object, by name. While the battle goes on, each call collects anew.
    const Platform::Json& GetEndGameStats();

    // These replace what the name held.
    void RecordStringValue(const std::string& name, const std::string& value);
    void RecordNumberValue(const std::string& name, double value);
    void RecordUnitsTotalHp(const std::string& name, const std::vector<std::string>& unitNames);
    void RecordUnitHps(const std::string& name, const std::vector<std::string>& unitNames);

    /// Adds the unit to the percentage of that name.
    void RecordUnitHpPercentage(const std::string& name, Entity unit);

private:
    void OnCreate() override;
    void InitializeCrossReferences() override;
    void OnUpdate() override;

    EndStatus ForcedStatus() const;
    bool ShipIsLost();
    bool FieldIsCleared();
    void CollectStats();
    std::unique_ptr<EndGameStatsCollector>& CollectorNamed(const std::string& name);

    SharedDataSystem* m_sharedDataSystem = nullptr;
    SpawnSystem* m_spawnSystem = nullptr;
    InputSystem* m_inputSystem = nullptr;
    EntityQuery m_componentGroup;
    bool m_shipSpawned = false;
    EndStatus m_pendingStatus = EndStatus::Playing;
    /// In the order in which the names were first used.
    std::vector<std::pair<std::string, std::unique_ptr<EndGameStatsCollector>>>
        m_endGameStatsCollectors;
    EndStatus m_status = EndStatus::Playing;
    Platform::Json m_endGameStats = Platform::Json::object();
};

}  // namespace QELM::Engine
