#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/shell/services/DataManager.h"
#include "platform/core/Errors.h"
#include "platform/core/Text.h"
#include "qelm/engine/data.pb.h"
#include "schema/records/BinaryForm.h"
#include "schema/records/Maps.h"

namespace QELM::TarnWick {
namespace {

using qelm::engine::proto::DataFieldUpgrade;
using qelm::engine::proto::DataFile;

DataFieldUpgrade Upgrade(std::string_view path, float gain, int type = DataFieldUpgrade::ADDITIVE) {
    DataFieldUpgrade upgrade;
    upgrade.set_value_type(static_cast<DataFieldUpgrade::ValueType>(type));
    upgrade.set_value_gains_per_level(gain);
    for (const std::string& segment :
         path.empty() ? std::vector<std::string>() : Platform::Text::Split(path, '.')) {
        upgrade.add_path(segment);
    }
    return upgrade;
}

/// An archer of 10 health and 100 regeneration, and an upgrade whose gain is 100.
DataFile Sample() {
    DataFile data;
    auto& health =
        *Records::FindOrAdd(*data.mutable_units(), "Archer").mutable_components()->mutable_health();
    health.set_max_health(10);
    health.set_regeneration(100);
    Records::FindOrAdd(*data.mutable_data_upgrades(), "Up")
        .add_upgrades()
        ->set_value_gains_per_level(100);
    Records::FindOrAdd(*data.mutable_units(), "Scout");
    return data;
}

constexpr const char* MaxHealth = "units.Archer.components.health.max_health";
constexpr const char* Regeneration = "units.Archer.components.health.regeneration";
constexpr const char* Gain = "data_upgrades.Up.upgrades.0.value_gains_per_level";

double Read(const DataFile& data, std::string_view path) {
    const auto& health = Records::At(data.units(), "Archer").components().health();
    if (path == MaxHealth) {
        return health.max_health();
    }
    if (path == Regeneration) {
        return health.regeneration();
    }
    return Records::At(data.data_upgrades(), "Up").upgrades(0).value_gains_per_level();
}

TEST(DataFieldUpgrade, StepsInSinglePrecisionAndTruncatesWholeNumbers) {
    constexpr int Scaled = DataFieldUpgrade::SCALED;
    const struct {
        const char* path;
        double start;
        float gain;
        int type;
        int level;
        double expected;
    } cases[] = {
        {MaxHealth, 10, 1.5f, 0, 2, 13},
        {MaxHealth, 3, 0.5f, 0, 1, 3},
        {MaxHealth, 3, -0.5f, 0, 1, 2},
        {Gain, 3, 0.5f, 0, 1, 3.5},
        {MaxHealth, 100, 0.1f, Scaled, 3, 129},
        {Gain, 100, 0.1f, Scaled, 3, 130},
        {Regeneration, 100, 0.1f, Scaled, 3, 129.99999523162842},
        {MaxHealth, 50, 0.2f, Scaled, 2, 69},
        // Any other kind scales.
        {MaxHealth, 50, 0.2f, 7, 2, 69},
    };
    for (const auto& c : cases) {
        DataFile data = Sample();
        auto& health = *Records::FindOrAdd(*data.mutable_units(), "Archer")
                            .mutable_components()
                            ->mutable_health();
        health.set_max_health(static_cast<int>(c.start));
        health.set_regeneration(c.start);
        Records::FindOrAdd(*data.mutable_data_upgrades(), "Up")
            .mutable_upgrades(0)
            ->set_value_gains_per_level(static_cast<float>(c.start));
        DataManager::ApplyOneDataFieldUpgradeToCSharp(c.level, Upgrade(c.path, c.gain, c.type),
                                                      data);
        EXPECT_EQ(Read(data, c.path), c.expected) << c.path << " from " << c.start;
    }
}

TEST(DataFieldUpgrade, SetsAnUnsetNumberAndCreatesTheRecordsOnTheWay) {
    DataFile data = Sample();
    DataManager::ApplyOneDataFieldUpgradeToCSharp(
        1, Upgrade("units.Scout.components.health.max_health", 2.5f), data);
    EXPECT_TRUE(Records::At(data.units(), "Scout").components().health().has_max_health());
    EXPECT_EQ(Records::At(data.units(), "Scout").components().health().max_health(), 2);
}

TEST(DataFieldUpgrade, AFailingPathNamesItselfAndChangesNothing) {
    const struct {
        const char* path;
        const char* message;
    } cases[] = {
        {"units.Scout.components.health.nope", "Invalid path units.Scout.components.health.nope"},
        {"units.Nobody.components.health.max_health", "Invalid path units.Nobody"},
        {"units.0.components.health.max_health", "Invalid path units.0"},
        {"units.Archer.components.health.max_health.1", "Invalid path units.Archer"},
        {"data_upgrades.Up.upgrades.3.value_gains_per_level", "Invalid path data_upgrades"},
        {"data_upgrades.Up.upgrades.first", "Invalid path data_upgrades"},
        {"units.Scout.components.health", "pointing at a qelm.engine.proto.HealthComponent"},
        {"units.Archer.base_unit", "Invalid path units.Archer.base_unit"},
        {"", "Invalid path  pointing at a qelm.engine.proto.DataFile"},
    };
    for (const auto& c : cases) {
        DataFile data = Sample();
        const std::string before = Records::ToBinary(data);
        try {
            DataManager::ApplyOneDataFieldUpgradeToCSharp(1, Upgrade(c.path, 2), data);
            ADD_FAILURE() << c.path << " was upgraded";
        } catch (const Platform::Error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(c.message)) << c.path;
        }
        EXPECT_EQ(Records::ToBinary(data), before) << c.path;
        EXPECT_FALSE(Records::At(data.units(), "Scout").has_components()) << c.path;
    }
}

TEST(DataFieldUpgrade, BelowTheFirstLevelNothingHappensAtAll) {
    for (const int level : {0, -2}) {
        DataFile data = Sample();
        const std::string before = Records::ToBinary(data);
        DataManager::ApplyOneDataFieldUpgradeToCSharp(level, Upgrade("no.such.path", 1), data);
        DataManager::ApplyOneDataFieldUpgradeToCSharp(level, Upgrade(MaxHealth, 1), data);
        EXPECT_EQ(Records::ToBinary(data), before);
    }
}

}  // namespace
}  // namespace QELM::TarnWick
