/*
 * Keeps events, the provided account and the token in one instance, which a frame loop reset
 * replaces with a fresh one, so all three vanish together.
 */
#include "platform/services/SocialSdk.h"

#include <fmt/format.h>

#include "platform/core/Errors.h"
#include "platform/services/Resettable.h"

namespace Platform {

std::string AccessToken::Description() const {
    return fmt::format("AccessToken(expiry {}, permissions [{}], user {}, last refresh {})", Expiry,
                       fmt::join(Permissions, ", "), UserId, LastRefresh);
}

SocialSdk& SocialSdk::Instance() {
    return Resettable<SocialSdk>();
}

void SocialSdk::Init(const std::function<void()>& done) {
    m_initialized = true;
    if (done) {
        done();
    }
}

void SocialSdk::LogAppEvent(std::string_view name, std::optional<float> amount, Json parameters) {
    m_events.Add({std::string(name), amount, std::move(parameters)});
}

void SocialSdk::LogInWithReadPermissions(std::vector<std::string> permissions,
                                         const std::function<void()>& done) {
    // Without a provided account the token stays as it was and done still runs, so the caller
    // learns the outcome from IsLoggedIn.
    if (m_account) {
        m_token = m_account;
        m_token->Permissions = std::move(permissions);
    }
    if (done) {
        done();
    }
}

Json SocialSdk::ParseDictionary(std::string_view text) {
    try {
        Json parsed = ParseJson(text);
        // Valid JSON of another kind, such as [1] or 3, also gives null.
        return parsed.is_object() ? parsed : Json();
    } catch (const FormatError&) {
        return nullptr;
    }
}

std::string SocialSdk::WriteDictionary(const Json& dictionary) {
    // Bytes that are not UTF-8 come out as the replacement character, where the default handler
    // would throw.
    return dictionary.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Platform
