#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Json.h"
#include "platform/services/Journal.h"

namespace Platform {

struct AccessToken {
    std::string UserId;
    std::string Text;
    std::vector<std::string> Permissions;
    /// Seconds since 1970.
    int64_t Expiry = 0;
    int64_t LastRefresh = 0;

    /// Everything but the token's text, which is a secret.
    std::string Description() const;
};

/// Stands where a social network's SDK would: it keeps what it is told in memory, sends nothing
/// and never throws. Its callbacks run inside the call that takes them.
class SocialSdk {
public:
    struct AppEvent {
        std::string Name;
        std::optional<float> Amount;
        /// An object, or null for none.
        Json Parameters;
    };

    static SocialSdk& Instance();

    void Init(const std::function<void()>& done = {});
    bool IsInitialized() const { return m_initialized; }

    void LogAppEvent(std::string_view name, std::optional<float> amount, Json parameters);
    const std::deque<AppEvent>& AppEvents() const { return m_events.Entries(); }

    /// There is no network to ask, so a login ends as cancelled unless an account was provided.
    void LogInWithReadPermissions(std::vector<std::string> permissions,
                                  const std::function<void()>& done);
    void ProvideAccount(AccessToken account) { m_account = std::move(account); }

    bool IsLoggedIn() const { return m_token.has_value(); }
    /// Null while logged out.
    const AccessToken* CurrentAccessToken() const { return m_token ? &*m_token : nullptr; }

    /// Null for a text that is not a JSON object.
    static Json ParseDictionary(std::string_view text);
    static std::string WriteDictionary(const Json& dictionary);

private:
    bool m_initialized = false;
    Journal<AppEvent> m_events;
    std::optional<AccessToken> m_account;
    std::optional<AccessToken> m_token;
};

}  // namespace Platform
