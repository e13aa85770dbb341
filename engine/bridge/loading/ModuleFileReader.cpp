#include "engine/bridge/loading/ModuleFileReader.h"

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/net/Download.h"

namespace QELM::Engine {
namespace {

namespace Assets = Platform::Assets;
namespace Log = Platform::Log;
using Platform::Task;

Task ReadFromDisk(std::string path, ModuleFileReader::Callback callback) {
    if (Assets::Exists(path)) {
        callback(Assets::ReadBytes(path));
    } else {
        Log::Warning("Can't find disk file {}", path);
    }
    co_return;
}

Task ReadFromServer(std::string url, std::string fileName, ModuleFileReader::Callback callback) {
    Log::Info("Fetching level data from {}", url);
    const Platform::Net::Download download({.Url = url, .FollowRedirects = true});
    co_await download;
    if (download.Get().Succeeded()) {
        callback(download.Get().Body);
    } else {
        Log::Error(download.Get().ErrorText);
        Log::Warning("Cannot fetch level data {} from http server.", fileName);
    }
}

}  // namespace

Task ModuleFileReader::Read(ModuleLocation location, std::string fileName, Callback callback) {
    const std::string path = location.GetFileLocation(fileName);
    switch (location.Type) {
        case ModuleLocationType::Url: return ReadFromServer(path, fileName, std::move(callback));
        case ModuleLocationType::DiskPath: return ReadFromDisk(path, std::move(callback));
        case ModuleLocationType::Stowable: return ReadFromCatalogue(path, std::move(callback));
    }
    throw Platform::ArgumentOutOfRangeError(
        fmt::format("Unknown location type {}", static_cast<int>(location.Type)));
}

Task ModuleFileReader::ReadFromCatalogue(std::string path, Callback callback) {
    const auto request = Assets::LoadAsync<Platform::TextAsset>(path);
    co_await request;
    if (const auto& asset = request.Result()) {
        callback(asset->Bytes);
        m_loadedAssets.push_back(asset);
    } else {
        Log::Warning("Failed to load file from stowable {}", path);
    }
}

}  // namespace QELM::Engine
