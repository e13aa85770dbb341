/*
 * Reads one file from one location and passes its bytes to a callback. Read picks the server, the
 * disk or the catalogue; where a file cannot be had, the callback is not run, which is how the
 * caller knows to try its next location. The server path keeps its clock and its given-up flag in
 * the reader, so one request's failure decides what happens to the requests after it.
 */
#include "engine/bridge/loading/ModuleFileReader.h"

#include <algorithm>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/core/Time.h"
#include "platform/net/Download.h"
#include "platform/net/Url.h"

namespace QELM::Engine {
namespace {

namespace Assets = Platform::Assets;
namespace Log = Platform::Log;
using Platform::Task;

/// A file too large to be read is there all the same, so it ends the load rather than letting the
/// level be played without it, or from another place than the one that its maker meant.
void RethrowIfTooLarge(const std::exception_ptr& exception) {
    // A null pointer and an exception of another kind both end here quietly, and the caller then
    // logs the file as one that failed to load.
    try {
        if (exception) {
            std::rethrow_exception(exception);
        }
    } catch (const Platform::TooLargeError&) {
        throw;
    } catch (...) {
    }
}

Task ReadFromDisk(std::string path, ModuleFileReader::Callback callback) {
    if (Assets::Exists(path)) {
        callback(Assets::ReadBytes(path));
    } else {
        Log::Warning("Can't find disk file {}", path);
    }
    co_return;
}

}  // namespace

// This is no coroutine: it hands back the chosen reader's task, and its own strings are gone once
// it returns. The readers take theirs by value, so each task owns what it uses.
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
        RethrowIfTooLarge(request.Exception());
        Log::Warning("Failed to load file from stowable {}", path);
    }
}

Task ModuleFileReader::ReadFromServer(std::string url, std::string fileName, Callback callback) {
    // Asked before the flag is looked at, since this very call gives the server up when the
    // allowance has run out.
    const double timeLeft = ServerTimeLeft(url);
    if (m_serverGivenUp) {
        co_return;
    }
    Log::Info("Fetching level data from {}", Platform::Net::WithoutUserInfo(url));
    const uint64_t largest = Assets::LargestFileFor(fileName);
    const Platform::Net::Download download({.Url = url,
                                            .TimeoutSeconds = timeLeft,
                                            .FollowRedirects = true,
                                            .LargestBody = static_cast<size_t>(largest)});
    co_await download;
    const Platform::Net::Download::Result& result = download.Get();
    if (result.Succeeded()) {
        callback(result.Body);
        co_return;
    }
    if (result.IsTooLarge) {
        throw Platform::TooLargeError(fmt::format(
            "The level server's {} ({}) is larger than {}, the most that is read of "
            "such a file.",
            fileName, Platform::Net::WithoutUserInfo(url), Platform::Text::FromByteCount(largest)));
    }
    // A file that the server does not have may well be on disk, and data.bytes is optional: the
    // loader says so when no place has a file, so the server's "not found" is no error of its own.
    constexpr int NotFound = 404;
    // Of the answers, a status such as 500 is logged as an error and the next file is still asked
    // for, and 404 gets just the warning below; no answer at all gives the server up.
    if (result.IsNetworkError) {
        GiveUpServer(fmt::format("the request for {} failed: {}",
                                 Platform::Net::WithoutUserInfo(url), result.ErrorText));
    } else if (result.Status != NotFound) {
        Log::Error(result.ErrorText);
    }
    Log::Warning("Cannot fetch level data {} from http server.", fileName);
}

// The clock starts at the first request and runs on between requests. With an allowance of 15 s
// first asked at 100 s, that request may take min(15, 10) = 10 s, one at 108 s min(7, 10) = 7 s,
// and one at 115 s has nothing left.
double ModuleFileReader::ServerTimeLeft(const std::string& url) {
    const double now = Platform::Time::RealTime();
    if (!m_serverFirstAsked) {
        m_serverFirstAsked = now;
    }
    const double left = m_serverAllowance - (now - *m_serverFirstAsked);
    if (!m_serverGivenUp && left <= 0) {
        GiveUpServer(fmt::format("it took more than {} s for the files before {}",
                                 m_serverAllowance, Platform::Net::WithoutUserInfo(url)));
    }
    return std::min(left, ServerFileTimeoutSeconds);
}

void ModuleFileReader::GiveUpServer(const std::string& reason) {
    m_serverGivenUp = true;
    Log::Error("The level server is given up for the rest of this load, since {}.", reason);
}

}  // namespace QELM::Engine
