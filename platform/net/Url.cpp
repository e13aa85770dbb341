#include "platform/net/Url.h"

#include <curl/curl.h>

#include <memory>

#include "platform/core/Text.h"

namespace Platform::Net {
namespace {

/// As the library that makes the request will understand it. Empty for a malformed address.
std::string PartOfUrl(const std::string& url, CURLUPart part) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    char* text = nullptr;
    if (url.find('\0') != url.npos || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) ||
        curl_url_get(parsed.get(), part, &text, 0)) {
        return {};
    }
    const std::unique_ptr<char, decltype(&curl_free)> owned(text, &curl_free);
    return Text::ToLower(text);
}

}  // namespace

bool IsHttpUrl(const std::string& url) {
    const std::string scheme = PartOfUrl(url, CURLUPART_SCHEME);
    return scheme == "http" || scheme == "https";
}

bool IsTamperProofUrl(const std::string& url) {
    const std::string scheme = PartOfUrl(url, CURLUPART_SCHEME);
    const std::string host = PartOfUrl(url, CURLUPART_HOST);
    const bool isLoopback = host == "127.0.0.1" || host == "[::1]" || host == "localhost";
    return scheme == "https" || (scheme == "http" && isLoopback);
}

}  // namespace Platform::Net
