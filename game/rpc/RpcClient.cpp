#include "game/rpc/RpcClient.h"

#include "game/rpc/RpcChannel.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/net/ThreadPool.h"

namespace QELM::TarnWick::Rpc {
namespace {

using Exchange = std::function<RpcResult(const RpcCall&)>;
using Delivery = std::function<void(const RpcResult&)>;

void Start(const RpcClient::MainThread& runOnMainThread, RpcCall call, int failureCode,
           Exchange exchange, Delivery deliver) {
    // A callback may hold references into Lua, which only the main thread may copy or free. The
    // worker has just a pointer to it, and gives that up along with the result.
    auto delivery = std::make_shared<Delivery>(std::move(deliver));
    Platform::Net::ThreadPool::Shared().Run(
        [=, call = std::move(call), delivery = std::move(delivery)](std::stop_token stop) mutable {
            call.Stop = std::move(stop);
            RpcResult result{.Code = failureCode};
            try {
                result = exchange(call);
            } catch (const std::exception& error) {
                Platform::Log::Info("Failed with exception: {}", error.what());
            }
            runOnMainThread([result, delivery = std::move(delivery)] { (*delivery)(result); });
        });
}

/// A result with nobody to take it would fail later, on the main thread, far from the mistake.
template <typename Callback>
void RequireCallback(const Callback& callback) {
    if (!callback) {
        throw Platform::ArgumentError("A call to the server needs a callback", "callback");
    }
}

}  // namespace

RpcClient::RpcClient(std::string server, MainThread runOnMainThread)
    : m_channel(std::make_shared<RpcChannel>(std::move(server))),
      m_runOnMainThread(std::move(runOnMainThread)) {}

void RpcClient::SetAccessToken(Bytes accessToken, Bytes sessionKey) {
    if (!accessToken) {
        throw Platform::ArgumentError("SetAccessToken needs an access token.");
    }
    m_accessToken = std::move(accessToken);
    m_sessionKey = std::move(sessionKey);
}

void RpcClient::CallBinary(std::string key, std::string data, BinaryCallback callback) {
    RequireCallback(callback);
    const bool useEncryption = !m_disableEncryption;
    if (useEncryption && (!m_accessToken || !m_sessionKey)) {
        m_runOnMainThread([callback] { callback(ErrorCodeNoAccessToken, std::nullopt); });
        return;
    }
    Start(
        m_runOnMainThread, {std::move(key), std::move(data)}, ErrorCodeNetworkFailture,
        [useEncryption, channel = m_channel, token = m_accessToken,
         sessionKey = m_sessionKey](const RpcCall& call) {
            return useEncryption ? channel->InSession(call, *token, *sessionKey)
                                 : channel->Plain(call);
        },
        [callback](const RpcResult& result) { callback(result.Code, result.Reply); });
}

void RpcClient::CallBinaryWithPublicKey(std::string key, std::string data, KeyCallback callback) {
    RequireCallback(callback);
    Start(m_runOnMainThread, {std::move(key), std::move(data)}, ErrorCodeNetworkFailture,
          std::bind_front(m_disableEncryption ? &RpcChannel::Plain : &RpcChannel::ExchangeKey,
                          m_channel),
          [callback](const RpcResult& result) {
              callback(result.Code, result.Reply, result.SessionKey);
          });
}

void RpcClient::CallJson(std::string key, std::string data, JsonCallback callback) {
    RequireCallback(callback);
    Start(m_runOnMainThread, {std::move(key), std::move(data)}, ErrorCodeJsonFailure,
          std::bind_front(&RpcChannel::Json, m_channel), [callback](const RpcResult& result) {
              callback(result.Code, result.Reply.value_or(""));
          });
}

}  // namespace QELM::TarnWick::Rpc
