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

/// As the library that makes the request will understand it. Empty for a malformed address.
std::string PartOfUrl(const std::string& url, CURLUPart part) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    char* text = nullptr;
    if (url.find('\0') != url.npos || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) ||
        curl_url_get(parsed.get(), part, &text, part == CURLUPART_PORT ? CURLU_DEFAULT_PORT : 0)) {
        return {};
    }
    const std::unique_ptr<char, decltype(&curl_free)> owned(text, &curl_free);
    return Text::ToLower(text);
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

bool IsSameOrigin(const std::string& url, const std::string& other) {
    const auto origin = [](const std::string& address) {
        return PartOfUrl(address, CURLUPART_SCHEME) + "://" + PartOfUrl(address, CURLUPART_HOST) +
               ":" + PartOfUrl(address, CURLUPART_PORT);
    };
    return IsHttpUrl(url) && origin(url) == origin(other);
}

std::string WithoutUserInfo(std::string_view url) {
    // Read by hand rather than by the library, which gives up on a malformed address, and that is
    // just what an error line is likely to quote. The user information ends at the last "@" before
    // the path, query or fragment.
    const size_t schemeEnd = url.find("://");
    const size_t start = schemeEnd == url.npos ? 0 : schemeEnd + 3;
    const size_t end = std::min(url.find_first_of("/?#", start), url.size());
    const size_t at = url.substr(0, end).rfind('@');
    if (at == url.npos || at < start) {
        return std::string(url);
    }
    return fmt::format("{}***{}", url.substr(0, start), url.substr(at));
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
}

}  // namespace Platform::Net
