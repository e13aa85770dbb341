#pragma once

#include <string>

namespace Platform::Net {

/// Whether the text is a whole, well-formed http or https address.
bool IsHttpUrl(const std::string& url);

/// Whether nobody on the network can change what comes from that address: it is https, or plain
/// http to this machine.
bool IsTamperProofUrl(const std::string& url);

}  // namespace Platform::Net
