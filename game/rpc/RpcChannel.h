#pragma once

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "platform/net/Crypto.h"

namespace qelm::server::proto {
class RpcRequest;
}

namespace QELM::TarnWick::Rpc {

struct RpcResult {
    int Code = 0;
    std::optional<std::string> Reply;
    std::optional<std::string> SessionKey;
};

struct RpcCall {
    std::string Key;
    std::string Data;
    std::stop_token Stop;
};

/// The server's wire protocol: one blocking exchange for each form of call. It never changes, so
/// workers share it. A status other than 200 is a result; every other failure is thrown, with the
/// lower-level error nested as its cause.
class RpcChannel {
public:
    /// The server's public key has this many bits, and no other size is used.
    static constexpr int ServerKeyBits = 2048;

    explicit RpcChannel(std::string server);

    /// Whether a key exchange can be made: the settings hold a server key of the right size.
    bool HasServerKey() const { return m_serverKey.has_value(); }

    RpcResult Plain(const RpcCall& call) const;
    RpcResult Json(const RpcCall& call) const;
    RpcResult InSession(const RpcCall& call, const std::string& accessToken,
                        const std::string& sessionKey) const;
    RpcResult ExchangeKey(const RpcCall& call) const;

private:
    std::string GetUrl(std::string_view path) const;
    RpcResult SendEnvelope(qelm::server::proto::RpcRequest& envelope, const Platform::Net::Aes& aes,
                           const std::stop_token& stop) const;

    std::string m_server;
    std::string m_serverKeyName;
    std::optional<Platform::Net::RsaPublicKey> m_serverKey;
    std::string m_clientVersion;
    std::string m_clientPlatform;
};

}  // namespace QELM::TarnWick::Rpc
