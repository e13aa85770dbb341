#pragma once

#include <memory>
#include <string_view>

#include "engine/data/SharedData.h"
#include "engine/data/preparation/DataDefaults.h"
#include "engine/data/preparation/DataParentResolver.h"
#include "schema/records/JsonForm.h"

namespace Tests {

/// A data file from its JSON form. Unlike the game, this refuses a misspelt key.
inline QELM::Engine::Proto::DataFile ParseDataFile(std::string_view json) {
    return QELM::Records::ParseJson<QELM::Engine::Proto::DataFile>(
        json, QELM::Records::UnknownKeys::Fail);
}

/// A level's data with parents, defaults and players in place and the catalogs loaded, but not
/// yet validated. It is not normalized, so waves keep the names that the test gives them.
inline std::shared_ptr<QELM::Engine::SharedData> LoadUnvalidated(
    std::string_view moduleJson, std::string_view lanesJson = "{}") {
    auto file = std::make_shared<QELM::Engine::Proto::DataFile>(ParseDataFile(moduleJson));
    QELM::Engine::DataParentResolver::ResolveDataParenting(*file);
    QELM::Engine::DataDefaults::ApplyDefaults(*file);

    auto data = std::make_shared<QELM::Engine::SharedData>();
    data->PlayerData.RegisterDefaultPlayers();
    data->LoadCatalogs(std::move(file));
    data->WaypointsData.Load(Platform::ParseJson(lanesJson));
    return data;
}

/// The same, validated and ready for a battle.
inline std::shared_ptr<QELM::Engine::SharedData> LoadSharedData(std::string_view moduleJson,
                                                                std::string_view lanesJson = "{}") {
    auto data = LoadUnvalidated(moduleJson, lanesJson);
    data->ValidateCatalogs();
    return data;
}

}  // namespace Tests
