#include "game/rpc/RpcClient.h"

#include <exception>
#include <vector>

#include "game/rpc/RpcChannel.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/net/ThreadPool.h"

namespace QELM::TarnWick::Rpc {
namespace {

using Exchange = std::function<RpcResult(const RpcCall&)>;
using Delivery = std::function<void(const RpcResult&)>;

// An exception carries no record of where it was thrown, and g++ 12 as Debian ships it has no
// <stacktrace> to take one with; the worker's own stack would show only the pool. So the line
// that holds the trace says that there is none, rather than show something else in its place.
constexpr std::string_view NoStackTrace = "    (no stack trace: this build does not record them)";

/// The last of the errors nested inside `error`, or none. Each cause stays alive in `held`.
const std::exception* InnermostCause(const std::exception& error,
                                     std::vector<std::exception_ptr>& held) {
    const std::exception* innermost = nullptr;
    const std::exception* current = &error;
    // Each level is a separate object, and a chain of causes is short; the bound only guards
    // against a loop.
    for (int depth = 0; depth < 64; ++depth) {
        const auto* nested = dynamic_cast<const std::nested_exception*>(current);
        if (!nested || !nested->nested_ptr()) {
            break;
        }
        held.push_back(nested->nested_ptr());
        try {
            std::rethrow_exception(held.back());
        } catch (const std::exception& cause) {
            current = innermost = &cause;
        } catch (...) {
            break;
        }
    }
    return innermost;
}

void LogFailure(const std::exception& error) {
    Platform::Log::Info("Failed with exception: {}", error.what());
    Platform::Log::Info(NoStackTrace);
    std::vector<std::exception_ptr> held;
    if (const std::exception* cause = InnermostCause(error, held)) {
        Platform::Log::Info("Caused by: {}", cause->what());
        Platform::Log::Info(NoStackTrace);
    }
}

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
                LogFailure(error);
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
    // Without the server's key nothing can be sent safely, as with a call that lacks its own.
    if (!m_disableEncryption && !m_channel->HasServerKey()) {
        Platform::Log::Info("Failed: there is no {}-bit server key for the key exchange.",
                            RpcChannel::ServerKeyBits);
        m_runOnMainThread(
            [callback] { callback(ErrorCodeNoAccessToken, std::nullopt, std::nullopt); });
        return;
    }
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
