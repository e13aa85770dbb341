/*
 * Offers the social SDK's login and the current token to scripts. The SDK holds the login state
 * and is asked afresh on each read. The answer to a login takes a detour: the SDK's callback only
 * queues a job, and NetworkManager runs it on the main thread, where ReportLogin logs the state
 * and calls the script back.
 */
#include "game/shell/services/SoclinkManager.h"

#include <fmt/format.h>

#include "game/shell/services/NetworkManager.h"
#include "platform/core/Errors.h"
#include "platform/services/SocialSdk.h"

namespace QELM::TarnWick {
namespace {

using Platform::AccessToken;
using Platform::SocialSdk;

const AccessToken* CurrentToken() {
    return SocialSdk::Instance().CurrentAccessToken();
}

/// The id and the token have no value before a login: reading them then is a fault of the caller.
const AccessToken& RequiredToken(std::string_view reading) {
    const AccessToken* token = CurrentToken();
    if (!token) {
        throw Platform::NullReferenceError(
            fmt::format("There is no access token to read {} from before a login", reading));
    }
    return *token;
}

// Runs whatever the outcome, and the callback is told nothing of it, so the caller has to ask
// IsLoggedIn. The callback may be empty.
void ReportLogin(const std::function<void()>& callback) {
    Log::Warning("{}, {}", SocialSdk::Instance().IsLoggedIn() ? "True" : "False",
                 CurrentToken() ? CurrentToken()->Description() : "");
    if (callback) {
        callback();
    }
}

}  // namespace

void SoclinkManager::Describe(FieldTable<SoclinkManager>& table) {
    DescribeSingleton(table)
        .Method("Login", &SoclinkManager::Login)
        .Property("IsLoggedIn", &SoclinkManager::IsLoggedIn)
        .Property("SoclinkId", &SoclinkManager::SoclinkId)
        .Property("SoclinkAccessToken", &SoclinkManager::SoclinkAccessToken);
}

Task SoclinkManager::Initialize(ProgressCallback progressCallback) {
    SocialSdk::Instance().Init();
    progressCallback(1);
    co_return;
}

void SoclinkManager::Login(std::vector<std::string> permissions, std::function<void()> callback) {
    // The SDK may answer on a thread of its own, which must neither copy nor free the callback.
    const auto report = std::make_shared<NetworkManager::Job>(
        [callback = std::move(callback)] { ReportLogin(callback); });
    // The NetworkManager is looked up here, in the calling thread, and not when the answer comes;
    // by then the component may be gone, but the captured function still has its queue.
    SocialSdk::Instance().LogInWithReadPermissions(
        std::move(permissions),
        [report, runOnMainThread = NetworkManager::Required().MainThread()] {
            // Copies of the SDK's callback share one job through the pointer, and moving it out
            // hands the script's callback to the queue without copying it.
            runOnMainThread(std::move(*report));
        });
}

bool SoclinkManager::IsLoggedIn() const {
    return SocialSdk::Instance().IsLoggedIn();
}

std::string SoclinkManager::SoclinkId() const {
    return RequiredToken("SoclinkId").UserId;
}

std::string SoclinkManager::SoclinkAccessToken() const {
    return RequiredToken("SoclinkAccessToken").Text;
}

}  // namespace QELM::TarnWick
