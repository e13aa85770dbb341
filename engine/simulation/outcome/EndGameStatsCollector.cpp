/*
 * Computes the end-of-battle figures as JSON values. The collectors that go by type name share one
 * filtered walk over the battle's units, while the percentage asks the entity manager for units
 * noted beforehand, as these may be gone by then. The frame rate figures come from a histogram of
 * seconds by rate and rely on the map's ascending order.
 */
#include "engine/simulation/outcome/EndGameStatsCollector.h"

#include <cmath>

#include "engine/components/Components.h"
#include "engine/data/SharedData.h"
#include "platform/core/Text.h"

namespace QELM::Engine {

namespace {

template <typename Visitor>
void ForEachUnitNamed(const std::set<std::string>& names, const SharedData& sharedData,
                      const EntityQuery& query, Visitor visit) {
    query.ForEach([&](const UnitComponent& unit, const UnitHealthComponent& health,
                      const PositionComponent& position) {
        const UnitInfo* info = sharedData.UnitTypeData.GetUnitInfo(unit.TypeId());
        if (info != nullptr && names.contains(info->Name)) {
            visit(info->Name, health, position.Value);
        }
    });
}

// Rounds to tenths by the current rounding mode, by default with ties to even: 2.34 becomes 23
// tenths and prints as 2.3, while 0.25 becomes 2 tenths.
std::string ToOneDecimal(FP coordinate) {
    // Adding zero takes the sign off a negative zero.
    const double tenths = std::nearbyint(static_cast<double>(coordinate.AsFloat()) * 10) + 0.0;
    return Platform::Text::FromDouble(tenths / 10);
}

/// The lowest rate at or below which this share of the seconds lie.
int RateAtShare(const std::map<int, int>& secondsByRate, int totalSeconds, double share) {
    // Adds up seconds from the slowest rate upwards. With 2 seconds at 10, 8 at 30 and 90 at 60, a
    // share of 0.1 needs 10 seconds and is met at 30. The map must not be empty, since the last
    // line reads its final element.
    int passed = 0;
    for (const auto& [rate, seconds] : secondsByRate) {
        passed += seconds;
        if (passed >= totalSeconds * share) {
            return rate;
        }
    }
    return secondsByRate.rbegin()->first;
}

}  // namespace

Platform::Json HpPercentageCollector::Collect(const SharedData&, const EntityQuery&,
                                              const EntityManager& manager) const {
    double left = 0;
    double total = 0;
    for (const auto& [unit, recordedMaximum] : m_units) {
        if (const auto* health = manager.TryGet<UnitHealthComponent>(unit)) {
            left += health->CurHealthClamped().AsDouble();
            total += health->MaxHealth.AsDouble();
        } else {
            // A unit without health any more adds only to the total: one at 50 of 100 and one gone
            // with a recorded 100 give 50 / 200, so 25.
            total += recordedMaximum;
        }
    }
    // Without any maximum to divide by, the answer is a full 100.
    return total > 0 ? SaturatingCast<int>(left / total * 100) : 100;
}

Platform::Json TotalHpCollector::Collect(const SharedData& sharedData, const EntityQuery& query,
                                         const EntityManager&) const {
    double total = 0;
    ForEachUnitNamed(m_unitNames, sharedData, query,
                     [&](const std::string&, const UnitHealthComponent& health, const FVector&) {
                         total += health.CurHealthClamped().AsDouble();
                     });
    return total;
}

Platform::Json UnitHpCollector::Collect(const SharedData& sharedData, const EntityQuery& query,
                                        const EntityManager&) const {
    Platform::Json units = Platform::Json::array();
    ForEachUnitNamed(
        m_unitNames, sharedData, query,
        [&](const std::string& name, const UnitHealthComponent& health, const FVector& at) {
            units.push_back(
                {{"Name", name},
                 {"CurHealth", health.CurHealth.AsDouble()},
                 {"MaxHealth", health.MaxHealth.AsDouble()},
                 {"Location", fmt::format("({}, {})", ToOneDecimal(at.x), ToOneDecimal(at.z))}});
        });
    return units;
}

void CollectFpsStats(const std::map<int, int>& secondsByRate, Platform::Json& stats) {
    int totalSeconds = 0;
    double frames = 0;
    for (const auto& [rate, seconds] : secondsByRate) {
        totalSeconds += seconds;
        frames += static_cast<double>(rate) * seconds;
    }
    stats["FpsLength"] = totalSeconds;
    // An empty histogram yields only the length. This return also keeps the reads of the first and
    // last elements below from touching an empty map.
    if (totalSeconds < 1) {
        return;
    }
    stats["FpsAvg"] = frames / totalSeconds;
    stats["FpsMin"] = secondsByRate.begin()->first;
    stats["FpsMax"] = secondsByRate.rbegin()->first;
    // The share counts from the slow end: 0.01 gives the rate that the slowest hundredth of the
    // seconds did not exceed.
    stats["Fps99"] = RateAtShare(secondsByRate, totalSeconds, 0.01);
    stats["Fps90"] = RateAtShare(secondsByRate, totalSeconds, 0.1);
    stats["Fps50"] = RateAtShare(secondsByRate, totalSeconds, 0.5);
}

}  // namespace QELM::Engine
