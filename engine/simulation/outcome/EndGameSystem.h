#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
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

    /// Whether the battle was lost with its ship, rather than given up or ended by the script
    /// while the ship still stood.
    bool ShipWasLost() const { return m_shipLost; }

    /// Asks for an outcome in the next update. The first request wins.
    void EnqueueVictory();
    void EnqueueDefeat();

    void SwitchTo(EndStatus status);

    /// An object, by name. While the battle goes on, each call collects anew.
    const Platform::Json& GetEndGameStats();

    /// What the battle keeps of the statistics recorded by name, which a script may record without
    /// end: so many names, and so many bytes in all, names included (a number or a unit counts as
    /// eight bytes, a list of type names as their bytes and one more for each).
    static constexpr size_t MaxRecordedNames = 1000;
    static constexpr size_t MaxRecordedBytes = 1024 * 1024;

    /// What a unit's type name in a list counts for: an empty one is kept as well.
    static size_t BytesOfUnitName(std::string_view unitName) { return unitName.size() + 1; }

    // These replace what the name held. Each returns false, and records nothing, when what the
    // battle keeps would pass a bound above.
    bool RecordStringValue(const std::string& name, const std::string& value);
    bool RecordNumberValue(const std::string& name, double value);
    bool RecordUnitsTotalHp(const std::string& name, const std::vector<std::string>& unitNames);
    bool RecordUnitHps(const std::string& name, const std::vector<std::string>& unitNames);

    /// Adds the unit to the percentage of that name.
    bool RecordUnitHpPercentage(const std::string& name, Entity unit);

private:
    void OnCreate() override;
    void InitializeCrossReferences() override;
    void OnUpdate() override;

    EndStatus ForcedStatus() const;
    bool ShipIsLost();
    bool FieldIsCleared();
    void CollectStats();
    std::unique_ptr<EndGameStatsCollector>& CollectorNamed(const std::string& name);
    /// A name holds a value and a collector apart, and may hold both: each is counted on its own,
    /// or replacing one would leave the other kept but uncounted.
    struct Held {
        size_t Value = 0;
        size_t Collector = 0;
    };
    enum class Store { Value, Collector };

    /// Whether the name's value or collector may come to hold `bytes`, or `bytes` more when
    /// `adding`; if so, counts it.
    bool Admit(const std::string& name, Store store, size_t bytes, bool adding = false);

    SharedDataSystem* m_sharedDataSystem = nullptr;
    SpawnSystem* m_spawnSystem = nullptr;
    InputSystem* m_inputSystem = nullptr;
    EntityQuery m_componentGroup;
    bool m_shipSpawned = false;
    bool m_shipLost = false;
    EndStatus m_pendingStatus = EndStatus::Playing;
    /// In the order in which the names were first used.
    std::vector<std::pair<std::string, std::unique_ptr<EndGameStatsCollector>>>
        m_endGameStatsCollectors;
    EndStatus m_status = EndStatus::Playing;
    Platform::Json m_endGameStats = Platform::Json::object();
    /// The bytes that each recorded name holds, and their sum. Looked up only, never walked.
    std::map<std::string, Held, std::less<>> m_recordedSizes;
    size_t m_recordedBytes = 0;
};

}  // namespace QELM::Engine
