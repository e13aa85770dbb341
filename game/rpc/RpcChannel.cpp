/*
 * Makes one blocking HTTP exchange per call and reduces its outcome to an RpcResult. Plain and
 * Json put the call's key in the URL, while InSession and ExchangeKey encrypt key and data into a
 * protobuf envelope that goes to one fixed path, "rpc". Each exchange passes through Post, which
 * checks the address and gives network errors their context, and then ResultOf, which turns the
 * status into a code. RpcClient runs these methods on pool workers, and a session key won by
 * ExchangeKey can serve later InSession calls.
 */
#include "game/rpc/RpcChannel.h"

#include "game/rpc/RpcClient.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/Http.h"
#include "platform/net/Url.h"
#include "platform/services/Application.h"
#include "qelm/server/rpc.pb.h"
#include "schema/records/BinaryForm.h"

namespace QELM::TarnWick::Rpc {
namespace {

namespace Net = Platform::Net;
using qelm::server::proto::RpcRequest;
using qelm::server::proto::RpcResponse;

constexpr size_t SessionKeySize = 32;

std::string NormalizePath(const std::string& path) {
    return path.starts_with('/') ? path : "/" + path;
}

Net::HttpResponse Post(std::string url, std::string body, const std::stop_token& stop,
                       std::string contentType = {}) {
    try {
        // What the server sends back reaches the menus' scripts, and so decides what they do.
        Net::RequireTrustedSource(url);
        // The URL is copied, not moved, because the handler below still needs it for its message.
        return Net::Send({.Url = url,
                          .Body = std::move(body),
                          .ContentType = std::move(contentType),
                          .TimeoutSeconds = RpcClient::TimeoutSeconds,
                          .LargestBody = RpcClient::LargestReplyBytes},
                         stop);
    } catch (const Net::NetworkError&) {
        std::throw_with_nested(
            Net::NetworkError(fmt::format("POST {} failed.", Net::WithoutUserInfo(url))));
    }
}

/// The modulus from the settings, when it makes a key of the one size that the server has. A
/// shorter key could be broken by whoever listens, and would give the session key away.
std::optional<Net::RsaPublicKey> ServerKey() {
    const std::string text = Platform::Settings::Value("SERVER_KEY_MODULUS");
    if (text.empty()) {
        return std::nullopt;
    }
    // Text that does not decode leaves this empty, so it ends in the same size check and log line
    // as a key of the wrong length.
    std::string modulus;
    try {
        modulus = Net::DecodeBase64(text);
    } catch (const Platform::Error&) {
    }
    // Encoders may put a zero byte before a modulus whose top bit is set: 257 bytes with a leading
    // zero become the expected 256. If nothing but zeros is found, the whole string is erased.
    modulus.erase(0, modulus.find_first_not_of('\0'));
    constexpr size_t Bytes = RpcChannel::ServerKeyBits / 8;
    // The size is tested first, so front() is never called on an empty string. A first byte below
    // 0x80 would mean a modulus of fewer than 2048 bits in 256 bytes.
    if (modulus.size() != Bytes || static_cast<unsigned char>(modulus.front()) < 0x80) {
        Platform::Log::Error(
            "TARNWICK_SERVER_KEY_MODULUS is not the base64 modulus of a {}-bit RSA key, so no key "
            "exchange is made.",
            RpcChannel::ServerKeyBits);
        return std::nullopt;
    }
    return Net::RsaPublicKey{modulus, Net::DecodeBase64(RpcClient::ServerPublicKeyExponent)};
}

// A 404 becomes code 10404 with no Reply. A 200 keeps code 0 and always sets Reply, even for an
// empty body, so callers test whether Reply is present, not its length.
RpcResult ResultOf(Net::HttpResponse&& response) {
    if (response.Status != 200) {
        return {.Code = RpcClient::ErrorCodeHttpStatusCodeBase + response.Status};
    }
    return {.Reply = std::move(response.Body)};
}

// A template because the two envelope forms are separate message types that share these setters.
// The path is normalized first, so "menu" and "/menu" are sent alike.
template <typename Form>
void Seal(Form& form, const RpcCall& call, const Net::Aes& aes) {
    form.set_path(aes.Encrypt(NormalizePath(call.Key)));
    form.set_payload(aes.Encrypt(call.Data));
}

}  // namespace

RpcChannel::RpcChannel(std::string server)
    : m_server(server.ends_with('/') ? server : server + "/"),
      m_serverKeyName(Platform::Settings::Value("SERVER_KEY_NAME", RpcClient::ServerPublicKeyName)),
      m_serverKey(ServerKey()),
      m_clientVersion(Platform::Application::Version),
      m_clientPlatform(Platform::EnumName(Platform::Application::RunningOn)) {}

// m_server always ends in a slash, so one leading slash is dropped here: "rpc" and "/rpc" give the
// same address.
std::string RpcChannel::GetUrl(std::string_view path) const {
    return m_server + std::string(path.substr(path.starts_with('/') ? 1 : 0));
}

RpcResult RpcChannel::Plain(const RpcCall& call) const {
    return ResultOf(Post(GetUrl(call.Key), call.Data, call.Stop));
}

RpcResult RpcChannel::Json(const RpcCall& call) const {
    // Unlike a binary call's, this path keeps its leading slash.
    Net::HttpResponse response =
        Post(m_server + call.Key, call.Data, call.Stop, "application/json; charset=utf-8");
    if (response.Status != 200) {
        return ResultOf(std::move(response));
    }
    return {.Reply = response.TakeText()};
}

RpcResult RpcChannel::InSession(const RpcCall& call, const std::string& accessToken,
                                const std::string& sessionKey) const {
    const Net::Aes aes{.Key = sessionKey};
    RpcRequest envelope;
    auto& form = *envelope.mutable_session_key_encrypted();
    form.set_access_token(accessToken);
    form.set_iv(aes.Iv);
    Seal(form, call, aes);
    return SendEnvelope(envelope, aes, call.Stop);
}

RpcResult RpcChannel::ExchangeKey(const RpcCall& call) const {
    // Callers check HasServerKey first, as RpcClient does; the throw stops a call that did not.
    if (!m_serverKey) {
        throw Platform::InvalidOperationError("There is no server key for a key exchange.");
    }
    const Net::RsaPublicKey& serverKey = *m_serverKey;
    const Net::Aes aes{.Key = Net::RandomBytes(SessionKeySize)};
    RpcRequest envelope;
    auto& form = *envelope.mutable_public_key_encrypted();
    form.set_key_name(m_serverKeyName);
    form.set_encrypted_session_key(serverKey.Encrypt(aes.Key));
    form.set_encrypted_session_iv(serverKey.Encrypt(aes.Iv));
    Seal(form, call, aes);

    RpcResult result = SendEnvelope(envelope, aes, call.Stop);
    // The key is handed out only once a reply has been decrypted with it; after any other status
    // the caller gets no key to continue with.
    if (result.Reply) {
        result.SessionKey = aes.Key;
    }
    return result;
}

RpcResult RpcChannel::SendEnvelope(RpcRequest& envelope, const Net::Aes& aes,
                                   const std::stop_token& stop) const {
    envelope.set_version(m_clientVersion);
    envelope.set_platform(m_clientPlatform);
    const std::string url = GetUrl("rpc");
    RpcResult result = ResultOf(Post(url, Records::ToBinary(envelope), stop));
    // Without a Reply there is nothing to decrypt, and the HTTP error code passes through
    // unchanged. A reply that cannot be decoded is rethrown as a NetworkError, like a failed Post.
    if (result.Reply) {
        try {
            result.Reply = aes.Decrypt(Records::ParseBinary<RpcResponse>(*result.Reply).payload());
        } catch (const Platform::Error&) {
            std::throw_with_nested(Net::NetworkError(
                fmt::format("The reply from {} could not be read.", Net::WithoutUserInfo(url))));
        }
    }
    return result;
}

}  // namespace QELM::TarnWick::Rpc
