#include "platform/net/Url.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "platform/core/Settings.h"
#include "platform/core/Text.h"
#include "platform/net/Http.h"

namespace Platform::Net {
namespace {

/// As the library that makes the request will understand it. Empty for a malformed address, and
/// for a part that it does not have.
std::string PartOfUrl(const std::string& url, CURLUPart part) {
    const UrlReading parsed = ReadUrl(url);
    char* text = nullptr;
    if (!parsed ||
        curl_url_get(parsed.get(), part, &text, part == CURLUPART_PORT ? CURLU_DEFAULT_PORT : 0)) {
        return {};
    }
    const std::unique_ptr<char, decltype(&curl_free)> owned(text, &curl_free);
    return Text::ToLower(text);
}

/// Whether the library reads a user name, a password or login options in the address, an empty
/// one included: any of them goes to the server.
bool HasUserInfo(const UrlReading& parsed) {
    for (const CURLUPart part : {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_OPTIONS}) {
        char* text = nullptr;
        if (curl_url_get(parsed.get(), part, &text, 0) == CURLUE_OK) {
            curl_free(text);
            return true;
        }
    }
    return false;
}

/// Whether the address is written "scheme://" and then its user information, as a reader expects
/// to find it. The library takes one, two or three slashes, and a backslash after the first of
/// them as part of the user's name.
bool IsPlainlySpelt(std::string_view url) {
    const size_t colon = url.find(':');
    return colon != url.npos && url.substr(colon).starts_with("://") &&
           url.find_first_of("/\\", colon + 3) != colon + 3;
}

/// The whole of 127.0.0.0/8 and ::1, written as numbers, or the name that the library keeps for
/// this machine.
bool IsLoopbackHost(const std::string& host) {
    unsigned char address[16] = {};
    if (inet_pton(AF_INET, host.c_str(), address) == 1) {
        return address[0] == 127;
    }
    if (host.size() > 2 && host.front() == '[' && host.back() == ']' &&
        inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), address) == 1) {
        constexpr unsigned char Loopback[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        return std::equal(std::begin(address), std::end(address), std::begin(Loopback));
    }
    return host == "localhost";
}

}  // namespace

bool IsHttpUrl(const std::string& url) {
    const std::string scheme = PartOfUrl(url, CURLUPART_SCHEME);
    return scheme == "http" || scheme == "https";
}

bool IsLoopbackUrl(const std::string& url) {
    return IsHttpUrl(url) && IsLoopbackHost(PartOfUrl(url, CURLUPART_HOST));
}

bool IsTamperProofUrl(const std::string& url) {
    const std::string scheme = PartOfUrl(url, CURLUPART_SCHEME);
    return scheme == "https" || (scheme == "http" && IsLoopbackUrl(url));
}

std::string PlainHttpsUrl(const std::string& url) {
    const UrlReading parsed = ReadUrl(url);
    char* spelt = nullptr;
    if (!parsed || PartOfUrl(url, CURLUPART_SCHEME) != "https" || HasUserInfo(parsed) ||
        curl_url_get(parsed.get(), CURLUPART_URL, &spelt, 0) != CURLUE_OK) {
        return {};
    }
    const std::unique_ptr<char, decltype(&curl_free)> owned(spelt, &curl_free);
    return spelt;
}

bool IsSameOrigin(const std::string& url, const std::string& other) {
    const auto origin = [](const std::string& address) {
        return PartOfUrl(address, CURLUPART_SCHEME) + "://" + PartOfUrl(address, CURLUPART_HOST) +
               ":" + PartOfUrl(address, CURLUPART_PORT);
    };
    return IsHttpUrl(url) && origin(url) == origin(other);
}

void UrlFree::operator()(Curl_URL* url) const {
    curl_url_cleanup(url);
}

UrlReading ReadUrl(std::string_view url) {
    UrlReading parsed(curl_url());
    if (!parsed || url.find('\0') != url.npos ||
        curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) {
        return nullptr;
    }
    return parsed;
}

std::string WithoutUserInfo(std::string_view url) {
    if (Text::QuotesUserInfo(url)) {
        return Text::WithoutUserInfo(url);
    }
    // Read by hand rather than by the library, which gives up on a malformed address, and that is
    // just what an error line is likely to quote. With no scheme the user information ends at the
    // last "@" before the path, query or fragment, as the library would guess it.
    const size_t end = std::min(url.find_first_of("/?#"), url.size());
    const size_t at = url.substr(0, end).rfind('@');
    if (at == url.npos) {
        return std::string(url);
    }
    return fmt::format("***{}", url.substr(at));
}

void RequireTrustedSource(const std::string& url) {
    if (!IsDevelopmentBuild()) {
        throw NetworkError(fmt::format(
            "{}: files that the game runs are taken from a server only in a development run "
            "(--dev).",
            WithoutUserInfo(url)));
    }
    if (!IsTamperProofUrl(url)) {
        throw NetworkError(fmt::format(
            "{}: files that the game runs are taken from a server only over https, or over plain "
            "http from this machine's loopback addresses.",
            WithoutUserInfo(url)));
    }
    // The slashes may be spelt otherwise, and the library still sends the password; but a reader
    // would not see it there, nor might a tool that hides it from a log.
    if (const UrlReading parsed = ReadUrl(url);
        parsed && HasUserInfo(parsed) && !IsPlainlySpelt(url)) {
        throw NetworkError(fmt::format(
            "{}: an address with a user name or password is taken only when just \"//\" stands "
            "between its scheme and the name.",
            WithoutUserInfo(url)));
    }
}

}  // namespace Platform::Net
