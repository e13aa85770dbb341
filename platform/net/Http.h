#pragma once

#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "platform/core/Errors.h"

namespace Platform::Net {

/// No whole answer came: no connection, a time-out, a certificate that does not verify.
class NetworkError : public Error {
public:
    using Error::Error;
};

/// An answer with a body larger than the request takes. Its own kind, since it is the answer of a
/// server that did reply, and not one of a server that may do better when asked again.
class ReplyTooLargeError : public NetworkError {
public:
    using NetworkError::NetworkError;
};

struct HttpRequest {
    std::string Url;

    /// With a body the request is a POST, otherwise a GET.
    std::optional<std::string> Body;

    /// Empty sends no such header.
    std::string ContentType;

    /// For the whole exchange, redirects included.
    double TimeoutSeconds = 10;

    /// Only to the same scheme, host and port: a redirect anywhere else is a NetworkError, so that
    /// an address that passed a check cannot hand the request on to one that would not.
    bool FollowRedirects = false;

    /// The most bytes of body that are taken: set it to what the call can need, since that is
    /// what a server can make the game hold. A larger one is a ReplyTooLargeError: at once when
    /// the answer says its length, and as soon as the count passes it otherwise.
    size_t LargestBody = size_t{16} << 20;
};

struct HttpResponse {
    int Status = 0;
    std::string ContentType;

    /// Read only for a status of 200.
    std::string Body;

    /// The body as UTF-8, from the character set that it declares, without a byte-order mark. The
    /// body is given up: one that is UTF-8 already becomes the text without a copy.
    std::string TakeText();
};

/// Makes one exchange over http or https, and no other protocol, with certificates verified.
/// Blocks; any thread may call it. Throws a NetworkError, also when `stop` is requested.
HttpResponse Send(const HttpRequest& request, const std::stop_token& stop = {});

/// Percent-encodes a path for use in a URL, keeping the slashes between its segments.
std::string EscapePath(std::string_view path);

}  // namespace Platform::Net
