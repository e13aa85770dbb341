#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/common/Types.h"
#include "platform/core/Json.h"

namespace QELM::Engine {

class SharedData;

/// Works out one statistic when a battle ends.
class EndGameStatsCollector {
public:
    virtual ~EndGameStatsCollector() = default;

    virtual std::string_view TypeName() const = 0;

    /// `query` holds the battle's units.
    virtual Platform::Json Collect(const SharedData& sharedData, const EntityQuery& query,
                                   const EntityManager& manager) const = 0;
};

/// The health left to some units, as a whole percentage. One that is gone counts as empty.
class HpPercentageCollector final : public EndGameStatsCollector {
public:
    void Add(Entity unit, double maxHealth) { m_units.emplace_back(unit, maxHealth); }

    std::string_view TypeName() const override { return "HpPercentageCollector"; }
    Platform::Json Collect(const SharedData& sharedData, const EntityQuery& query,
                           const EntityManager& manager) const override;

private:
    std::vector<std::pair<Entity, double>> m_units;
};

/// The health left to all units of some types, added up.
class TotalHpCollector final : public EndGameStatsCollector {
public:
    explicit TotalHpCollector(const std::vector<std::string>& unitNames)
        : m_unitNames(unitNames.begin(), unitNames.end()) {}

    std::string_view TypeName() const override { return "TotalHpCollector"; }
    Platform::Json Collect(const SharedData& sharedData, const EntityQuery& query,
                           const EntityManager& manager) const override;

private:
    std::set<std::string> m_unitNames;
};

/// The name, health and place of each unit of some types.
class UnitHpCollector final : public EndGameStatsCollector {
public:
    explicit UnitHpCollector(const std::vector<std::string>& unitNames)
        : m_unitNames(unitNames.begin(), unitNames.end()) {}

    std::string_view TypeName() const override { return "UnitHpCollector"; }
    Platform::Json Collect(const SharedData& sharedData, const EntityQuery& query,
                           const EntityManager& manager) const override;

private:
    std::set<std::string> m_unitNames;
};

/// Writes the "Fps..." statistics of a histogram of frame rates into an object.
void CollectFpsStats(const std::map<int, int>& secondsByRate, Platform::Json& stats);

}  // namespace QELM::Engine
