/*
 * Loads the data files one after another, turns each from JSON into a binary record, and passes
 * them all to the scripts' LoadGameData in a single table. Separately, it applies card upgrades:
 * UpgradeFunction makes the arithmetic, ChangeNumberAt finds the number, and OperateAsDouble lets
 * the one work on the other while keeping the number's type. Nothing is shared between the two
 * halves.
 */
#include "game/shell/services/DataManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/common/VexaUtil.h"
#include "game/shell/LuaCalls.h"
#include "game/shell/records/NumberPath.h"
#include "game/shell/services/VelmorManager.h"
#include "qelm/engine/data.pb.h"
#include "qelm/tarnwick/campaign.pb.h"
#include "qelm/tarnwick/card.pb.h"
#include "qelm/tarnwick/dungeon.pb.h"
#include "qelm/tarnwick/inventory.pb.h"
#include "qelm/tarnwick/market.pb.h"
#include "qelm/tarnwick/quest_and_achievement.pb.h"
#include "qelm/tarnwick/save.pb.h"
#include "schema/records/BinaryForm.h"
#include "schema/records/JsonForm.h"

namespace QELM::TarnWick {
namespace {

namespace Meta = qelm::tarnwick::proto;
using qelm::engine::proto::DataFieldUpgrade;

constexpr const char* DataFolder = "Assets/Bundles/Data/";

// One file to load: the key is its name in the table for the scripts, and Load fixes the record
// type. Without a Progress, nothing is reported after it.
struct DataSource {
    const char* File;
    const char* Key;
    Task (*Load)(std::string path, DataManager::BytesCallback callback);
    std::optional<float> Progress;
};

template <typename T>
constexpr DataSource Source(const char* file, const char* key, std::optional<float> progress) {
    return {file, key, DataManager::LoadJson<T>, progress};
}

// Files load in this order, so the progress values must not fall from one row to the next. The bar
// stays at 0.9 through the last two.
constexpr DataSource DataSources[] = {
    Source<Meta::CardDefinitions>("Card/CardDefinitions.json", "card_definition", 0.3f),
    Source<Meta::ScalingSettings>("Card/ScalingSettings.json", "scaling_setting", 0.4f),
    Source<Meta::Dungeons>("Dungeons.json", "dungeon", 0.5f),
    Source<Meta::QuestAndAchievementData>("QuestAndAchievementData.json", "quest_and_achievement",
                                          0.6f),
    Source<Meta::CampaignData>("Campaign.json", "campaign", 0.7f),
    Source<Meta::SaveFile>("DefaultSave.json", "default_save", 0.8f),
    Source<Meta::MarketData>("MarketData.json", "market", 0.9f),
    Source<Meta::CardGrowthSetting>("CardGrowth.json", "card_growth", std::nullopt),
    Source<Meta::InventoryData>("InventoryData.json", "inventory", 0.9f)};

/// The steps in single precision are part of the game's balance: 100 scaled by 0.1 x 3 is 129.
std::function<double(double)> UpgradeFunction(const DataFieldUpgrade& upgrade, int level) {
    // In the example, 0.1f x 3 + 1 rounds to 1.29999995 in single precision, so 100 becomes
    // 129.999995 and is cut to 129. Doing these steps in double would give 130.
    const float delta = upgrade.value_gains_per_level() * static_cast<float>(level);
    if (upgrade.value_type() == DataFieldUpgrade::ADDITIVE) {
        return [delta](double value) { return delta + value; };
    }
    // Gains add up over the levels and do not compound: 0.1 at level 3 is a factor of about 1.3,
    // not 1.331.
    return [factor = delta + 1](double value) { return factor * value; };
}

// Cuts towards zero, so -2.7 gives -2. The clamp is needed because converting a double outside
// int's range is undefined, and NaN is caught first because clamping would let it through.
int Truncated(double number) {
    return std::isnan(number) ? 0 : static_cast<int>(std::clamp<double>(number, INT_MIN, INT_MAX));
}

}  // namespace

Task DataManager::Initialize(ProgressCallback progressCallback) {
    Value::Record dictionary;
    VexaUtil::LogTiming("========> Start Load DataManager");
    for (const DataSource& source : DataSources) {
        // The callback refers to locals of this coroutine, which is sound because the load is
        // awaited before the loop moves on. A file that fails never calls it: its key is then
        // absent from the table, but progress is still reported and the next file is loaded.
        Task load = source.Load(DataFolder + std::string(source.File), [&](std::string bytes) {
            dictionary.emplace_back(source.Key, std::move(bytes));
        });
        co_await std::move(load);
        if (source.Progress) {
            progressCallback(*source.Progress);
        }
        VexaUtil::LogTiming("========> Loaded {}", source.Key);
    }

    // The "and" makes a missing DataManager come back as nil, where indexing it directly would be
    // a Lua error.
    const Lua::Ref instance =
        VelmorManager::RequiredLuaEnv().Run("return DataManager and DataManager.Instance");
    VexaUtil::LogTiming("Before LoadGameData");
    CallRequiredMethod(instance, "DataManager.Instance", "LoadGameData",
                       Value(std::move(dictionary)));
    VexaUtil::LogTiming("After LoadGameData");
    progressCallback(1);
}

// The prototype is held by reference across the wait, so it must outlive the task; LoadJson passes
// a default instance, which lasts as long as the program.
Task DataManager::LoadJsonAs(const Records::Record& prototype, std::string path,
                             BytesCallback callback) {
    const auto request = Platform::Assets::LoadAsync<Platform::TextAsset>(path);
    co_await request;
    if (!request.Result()) {
        Log::Error("Failed to load file from stowable {}", path);
        co_return;
    }
    const std::unique_ptr<Records::Record> record(prototype.New());
    try {
        Records::MergeJson(*record, request.Result()->Text());
    } catch (const Records::ReadError& error) {
        Log::Error("Failed to parse {}: {}", path, error.what());
        co_return;
    }
    // Called outside the try block, so an error thrown by the callback is not logged as a parse
    // failure.
    callback(Records::ToBinary(*record));
}

void DataManager::ApplyOneDataFieldUpgradeToCSharp(int level, const DataFieldUpgrade& fieldUpgrade,
                                                   qelm::engine::proto::DataFile& gameData) {
    if (level <= 0) {
        return;
    }
    const std::vector<std::string> path(fieldUpgrade.path().begin(), fieldUpgrade.path().end());
    const auto function = UpgradeFunction(fieldUpgrade, level);
    ChangeNumberAt(gameData, path,
                   [&](const std::any& value) { return OperateAsDouble(value, function); });
}

// The result has the same type as the input, though the function works in double. Types other than
// the three, such as a string or a 64-bit integer, are refused rather than converted.
std::any DataManager::OperateAsDouble(const std::any& value,
                                      const std::function<double(double)>& func) {
    if (const int* whole = std::any_cast<int>(&value)) {
        return Truncated(func(*whole));
    }
    if (const float* single = std::any_cast<float>(&value)) {
        return static_cast<float>(func(*single));
    }
    if (const double* real = std::any_cast<double>(&value)) {
        return func(*real);
    }
    if (!value.has_value()) {
        throw Platform::NullReferenceError("There is no number to operate on");
    }
    throw Platform::InvalidCastError("Unhandled type: " +
                                     Platform::Types::FullNameOf(value.type()));
}

Lua::Ref DataManager::GetFromDictionary(const Lua::Ref& dictionary, const std::string& key) {
    return dictionary[key];
}

std::vector<Lua::Ref> DataManager::ToList(const Lua::Ref& list) {
    std::vector<Lua::Ref> elements;
    // Lua lists start at 1, hence the size plus one. The first nil ends the list, so a, b, nil, d
    // gives only a and b.
    while (Lua::Ref element = list[elements.size() + 1]) {
        elements.push_back(std::move(element));
    }
    return elements;
}

}  // namespace QELM::TarnWick
