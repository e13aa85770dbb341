#pragma once

#include <memory>
#include <string>
#include <string_view>

struct Curl_URL;

namespace Platform::Net {

struct UrlFree {
    void operator()(Curl_URL* url) const;
};
using UrlReading = std::unique_ptr<Curl_URL, UrlFree>;

/// The network library's own reading of an address, the one from which a request is made and by
/// which every question below is answered: a scheme is never guessed. Null when the library finds
/// no whole address in the text.
UrlReading ReadUrl(std::string_view url);

/// Whether the text is a whole, well-formed http or https address.
bool IsHttpUrl(const std::string& url);

/// Whether the address is one of this machine's loopback addresses (127.0.0.0/8, [::1] or
/// localhost), over http or https.
bool IsLoopbackUrl(const std::string& url);

/// Whether nobody on the network can change what comes from that address: it is https, or plain
/// http to one of this machine's loopback addresses.
bool IsTamperProofUrl(const std::string& url);

/// The library's own spelling of the address if it is https and holds no user name, password or
/// login options; such a spelling always begins "https://". Empty for any other text.
std::string PlainHttpsUrl(const std::string& url);

/// Whether both addresses have the same scheme, host and port, as the request will see them.
bool IsSameOrigin(const std::string& url, const std::string& other);

/// The address with any user name and password in it replaced by "***", for a log line or any
/// other text that the user may pass on: found as Text::WithoutUserInfo finds it, or, in an address
/// without a scheme, before its last "@" ahead of the path. Anything else is left as it is,
/// malformed or not.
std::string WithoutUserInfo(std::string_view url);

/// The gate for files that the game runs with its full rights, such as level scripts and content
/// catalogues: a server may serve them only in a development run, and only from a tamper-proof
/// address, and with a user name or password only where just "//" comes between the scheme and it.
/// Throws a NetworkError that names the address and the rule that it breaks.
void RequireTrustedSource(const std::string& url);

}  // namespace Platform::Net
