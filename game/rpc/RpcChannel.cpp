#include "game/rpc/RpcChannel.h"

#include "game/rpc/RpcClient.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Settings.h"
#include "platform/net/Http.h"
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
    return Net::Send({.Url = std::move(url),
                      .Body = std::move(body),
                      .ContentType = std::move(contentType),
                      .TimeoutSeconds = RpcClient::TimeoutSeconds},
                     stop);
}

RpcResult ResultOf(const Net::HttpResponse& response) {
    if (response.Status != 200) {
        return {.Code = RpcClient::ErrorCodeHttpStatusCodeBase + response.Status};
    }
    return {.Reply = response.Body};
}

template <typename Form>
void Seal(Form& form, const RpcCall& call, const Net::Aes& aes) {
    form.set_path(aes.Encrypt(NormalizePath(call.Key)));
    form.set_payload(aes.Encrypt(call.Data));
}

}  // namespace

RpcChannel::RpcChannel(std::string server)
    : m_server(server.ends_with('/') ? server : server + "/"),
      m_serverKeyName(Platform::Settings::Value("SERVER_KEY_NAME", RpcClient::ServerPublicKeyName)),
      m_serverKeyModulus(Platform::Settings::Value("SERVER_KEY_MODULUS")),
      m_clientVersion(Platform::Application::Version),
      m_clientPlatform(Platform::EnumName(Platform::Application::RunningOn)) {}

std::string RpcChannel::GetUrl(std::string_view path) const {
    return m_server + std::string(path.substr(path.starts_with('/') ? 1 : 0));
}

RpcResult RpcChannel::Plain(const RpcCall& call) const {
    return ResultOf(Post(GetUrl(call.Key), call.Data, call.Stop));
}

RpcResult RpcChannel::Json(const RpcCall& call) const {
    // Unlike a binary call's, this path keeps its leading slash.
    const Net::HttpResponse response =
        Post(m_server + call.Key, call.Data, call.Stop, "application/json; charset=utf-8");
    RpcResult result = ResultOf(response);
    if (result.Reply) {
        result.Reply = response.Text();
    }
    return result;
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
    const Net::RsaPublicKey serverKey{Net::DecodeBase64(m_serverKeyModulus),
                                      Net::DecodeBase64(RpcClient::ServerPublicKeyExponent)};
    const Net::Aes aes{.Key = Net::RandomBytes(SessionKeySize)};
    RpcRequest envelope;
    auto& form = *envelope.mutable_public_key_encrypted();
    form.set_key_name(m_serverKeyName);
    form.set_encrypted_session_key(serverKey.Encrypt(aes.Key));
    form.set_encrypted_session_iv(serverKey.Encrypt(aes.Iv));
    Seal(form, call, aes);

    RpcResult result = SendEnvelope(envelope, aes, call.Stop);
    if (result.Reply) {
        result.SessionKey = aes.Key;
    }
    return result;
}

RpcResult RpcChannel::SendEnvelope(RpcRequest& envelope, const Net::Aes& aes,
                                   const std::stop_token& stop) const {
    envelope.set_version(m_clientVersion);
    envelope.set_platform(m_clientPlatform);
    RpcResult result = ResultOf(Post(GetUrl("rpc"), Records::ToBinary(envelope), stop));
    if (result.Reply) {
        result.Reply = aes.Decrypt(Records::ParseBinary<RpcResponse>(*result.Reply).payload());
    }
    return result;
}

}  // namespace QELM::TarnWick::Rpc
