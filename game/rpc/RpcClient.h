#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace QELM::TarnWick::Rpc {

class RpcChannel;

/// The client of one game server. Every call returns at once, runs on the thread pool, and brings
/// exactly one result to its callback through the main thread's job queue, even when the client
/// is gone by then. Results come in the order in which calls finish. Main thread only.
///
/// The server must pass the gate for what the game acts on (Platform::Net::RequireTrustedSource):
/// a call to any other address fails, as a network failure, before anything is sent.
///
/// The server's public key comes from the settings SERVER_KEY_NAME and SERVER_KEY_MODULUS (base64).
/// Without a modulus of a 2048-bit key, every encrypted key exchange reports
/// ErrorCodeNoAccessToken and sends nothing.
///
/// A failure on a worker is logged at info level, as its message, a line for its stack trace, and
/// the innermost of its nested causes with a line for that one's trace.
class RpcClient {
public:
    static constexpr std::string_view ServerPublicKeyName = "nnwaszte0";
    static constexpr std::string_view ServerPublicKeyExponent = "AQAB";
    static constexpr int TimeoutSeconds = 5;
    /// The longest reply that a call takes, far above what the menus are ever sent (a player's
    /// save is a few kilobytes); a longer one fails the call like a network error.
    static constexpr size_t LargestReplyBytes = size_t{4} << 20;

    /// Added to any HTTP status but 200. Success is code 0.
    static constexpr int ErrorCodeHttpStatusCodeBase = 10000;
    static constexpr int ErrorCodeNoAccessToken = 11001;
    static constexpr int ErrorCodeNetworkFailture = 11002;
    static constexpr int ErrorCodeJsonFailure = 1500;

    using Bytes = std::optional<std::string>;
    using BinaryCallback = std::function<void(int code, const Bytes& reply)>;
    using KeyCallback = std::function<void(int code, const Bytes& reply, const Bytes& sessionKey)>;
    using JsonCallback = std::function<void(int code, const std::string& reply)>;

    /// Takes a job for the main thread, from any thread.
    using MainThread = std::function<void(std::function<void()> job)>;

    RpcClient(std::string server, MainThread runOnMainThread);

    /// These two hold for the calls made from now on. A missing token is an ArgumentError.
    void SetEncryption(bool value) { m_disableEncryption = !value; }
    void SetAccessToken(Bytes accessToken, Bytes sessionKey);

    /// `key` is the call's path. A call without a callback is an ArgumentError, and is not made.
    void CallBinary(std::string key, std::string data, BinaryCallback callback);

    /// Agrees on a fresh session key, which the caller may then pass to SetAccessToken.
    void CallBinaryWithPublicKey(std::string key, std::string data, KeyCallback callback);

    void CallJson(std::string key, std::string data, JsonCallback callback);

private:
    std::shared_ptr<const RpcChannel> m_channel;
    MainThread m_runOnMainThread;
    Bytes m_accessToken;
    Bytes m_sessionKey;
    bool m_disableEncryption = false;
};

}  // namespace QELM::TarnWick::Rpc
