#pragma once

#include <string>
#include <string_view>

namespace Platform::Net {

/// Whether the text is a whole, well-formed http or https address.
bool IsHttpUrl(const std::string& url);

/// Whether the address is one of this machine's loopback addresses (127.0.0.0/8, [::1] or
/// localhost), over http or https.
bool IsLoopbackUrl(const std::string& url);

/// Whether nobody on the network can change what comes from that address: it is https, or plain
/// http to one of this machine's loopback addresses.
bool IsTamperProofUrl(const std::string& url);

/// Whether both addresses have the same scheme, host and port, as the request will see them.
bool IsSameOrigin(const std::string& url, const std::string& other);

/// The address with any user name and password in it replaced by "***", for a log line or any
/// other text that the user may pass on. Anything else is left as it is, malformed or not.
std::string WithoutUserInfo(std::string_view url);

/// The gate for files that the game runs with its full rights, such as level scripts and content
/// catalogues: a server may serve them only in a development run, and only from a tamper-proof
/// address. Throws a NetworkError that names the address and the rule that it breaks.
void RequireTrustedSource(const std::string& url);

}  // namespace Platform::Net
