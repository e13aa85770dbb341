#include <gmock/gmock.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <condition_variable>
#include <cstring>

#include "game/rpc/RpcClient.h"
#include "platform/core/Errors.h"
#include "platform/core/Settings.h"
#include "platform/net/ThreadPool.h"
#include "qelm/server/rpc.pb.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackServer.h"

namespace QELM::TarnWick::Rpc {
namespace {

using Bytes = RpcClient::Bytes;
using Reply = std::pair<int, Bytes>;

unsigned char* Raw(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

/// The key's modulus as the settings hold it.
std::string ModulusBase64(const EVP_PKEY* key) {
    BIGNUM* number = nullptr;
    EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_RSA_N, &number);
    std::string modulus(BN_num_bytes(number), '\0'), base64(modulus.size() * 2 + 4, '\0');
    BN_bn2bin(number, Raw(modulus));
    BN_free(number);
    base64.resize(EVP_EncodeBlock(Raw(base64), Raw(modulus), static_cast<int>(modulus.size())));
    return base64;
}

/// The server's side of the protocol, straight on OpenSSL so that it shares no code with the
/// client. It answers "<path>|<request>"; a request of "204", "500", "garbled", "padding" or "hang"
/// makes it misbehave in that way.
class GameServer {
public:
    GameServer() { setenv("TARNWICK_SERVER_KEY_MODULUS", ModulusBase64(m_key.get()).c_str(), 1); }
    ~GameServer() { m_closing = true; }

    std::string Url() const { return m_http.Url(); }

    int Envelopes() const { return m_envelopes; }
    int Requests() const { return m_requests; }

private:
    static std::string Aes(std::string key, std::string iv, std::string input, bool encrypt) {
        const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
            EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
        std::string output(input.size() + 16, '\0');
        int body = 0, tail = 0;
        EVP_CipherInit(context.get(), EVP_aes_256_cbc(), Raw(key), Raw(iv), encrypt);
        EVP_CipherUpdate(context.get(), Raw(output), &body, Raw(input), input.size());
        EVP_CipherFinal(context.get(), Raw(output) + body, &tail);
        return output.substr(0, body + tail);
    }

    std::string Unwrap(std::string cipher) const {
        const std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
            EVP_PKEY_CTX_new(m_key.get(), nullptr), &EVP_PKEY_CTX_free);
        std::string plain(256, '\0');
        size_t size = plain.size();
        EVP_PKEY_decrypt_init(context.get());
        EVP_PKEY_decrypt(context.get(), Raw(plain), &size, Raw(cipher), cipher.size());
        return plain.substr(0, size);
    }

    void AnswerEnvelope(const std::string& body, httplib::Response& out) {
        ++m_envelopes;
        qelm::server::proto::RpcRequest request;
        ASSERT_TRUE(request.ParseFromString(body) && request.has_version() &&
                    request.has_platform());
        const auto answer = [&](const auto& form, const std::string& key, const std::string& iv) {
            const std::string data = Aes(key, iv, form.payload(), false);
            const std::string reply = Aes(key, iv, form.path(), false) + "|" + data;
            qelm::server::proto::RpcResponse response;
            response.set_payload(data == "padding" ? "short" : Aes(key, iv, reply, true));
            out.body = response.SerializeAsString();
            Misbehave(data, out);
        };
        if (const auto& form = request.public_key_encrypted(); form.key_name() == "nnwaszte0") {
            answer(form, Unwrap(form.encrypted_session_key()), Unwrap(form.encrypted_session_iv()));
        } else {
            // In these tests the token is the session key itself.
            const auto& session = request.session_key_encrypted();
            answer(session, session.access_token(), session.iv());
        }
    }

    void Misbehave(const std::string& how, httplib::Response& out) const {
        out.status = how == "204" || how == "500" ? std::stoi(how) : 200;
        if (how == "garbled") {
            out.body = "\x0A\x7F";
        }
        if (how == "huge") {
            out.body.assign(RpcClient::LargestReplyBytes + 1, '{');
        }
        while (how == "hang" && !m_closing) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> m_key{EVP_RSA_gen(2048), &EVP_PKEY_free};
    std::atomic<bool> m_closing = false;
    std::atomic<int> m_envelopes = 0;
    std::atomic<int> m_requests = 0;
    Tests::LoopbackServer m_http{[this](const httplib::Request& in, httplib::Response& out) {
        ++m_requests;
        if (in.path == "/rpc") {
            AnswerEnvelope(in.body, out);
        } else {
            out.set_content(in.path + "|" + in.body + in.get_header_value("Content-Type"),
                            in.path == "/latin" ? "text/plain; charset=ISO-8859-1" : "text/plain");
            Misbehave(in.body, out);
        }
    }};
};

class RpcClientTest : public testing::Test {
protected:
    // A game server is used only in a development run.
    RpcClientTest() { Platform::Settings::Current().Development = true; }
    ~RpcClientTest() override {
        Platform::Net::ThreadPool::Shared().Shutdown();
        Platform::Settings::Current().Development = false;
    }

    RpcClient Connect(const std::string& url) {
        return RpcClient(url, [this](std::function<void()> job) {
            const std::scoped_lock lock(m_mutex);
            m_jobs.push_back(std::move(job));
            m_queued.notify_one();
        });
    }

    void RunJobs(size_t count) {
        std::unique_lock lock(m_mutex);
        m_queued.wait(lock, [&] { return m_jobs.size() >= count; });
        for (const auto& job : std::exchange(m_jobs, {})) {
            job();
        }
    }

    Reply Binary(const std::string& key, const std::string& data) {
        Reply reply{-1, std::nullopt};
        m_client.CallBinary(key, data, [&](int code, const Bytes& bytes) {
            reply = {code, bytes};
        });
        EXPECT_EQ(reply.first, -1) << "the callback ran inside the call";
        RunJobs(1);
        return reply;
    }

    Reply Json(const std::string& key, const std::string& data) {
        Reply reply;
        m_client.CallJson(key, data, [&](int code, const std::string& text) {
            reply = {code, text};
        });
        RunJobs(1);
        return reply;
    }

    Reply ExchangeKey(const std::string& data, Bytes& sessionKey) {
        Reply reply;
        m_client.CallBinaryWithPublicKey("login", data, [&](int code, Bytes bytes, Bytes key) {
            reply = {code, bytes};
            sessionKey = key;
        });
        RunJobs(1);
        return reply;
    }

    const std::string m_sessionKey = std::string(32, 'k');
    GameServer m_server;
    RpcClient m_client = Connect(m_server.Url());

private:
    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::vector<std::function<void()>> m_jobs;
};

TEST_F(RpcClientTest, AKeyExchangeGivesAFreshKeyForSessionCalls) {
    Bytes first, second;
    EXPECT_EQ(ExchangeKey("me", first), Reply(0, "/login|me"));
    ExchangeKey("me", second);
    ASSERT_EQ(first.value().size(), 32u);
    EXPECT_NE(first, second);

    EXPECT_EQ(Binary("save", ""), Reply(11001, std::nullopt));
    m_client.SetAccessToken(first, first);
    EXPECT_THROW(m_client.SetAccessToken(std::nullopt, second), Platform::ArgumentError);
    EXPECT_THROW(m_client.CallBinary("save", "", nullptr), Platform::ArgumentError);
    EXPECT_EQ(Binary("/save", ""), Reply(0, "/save|"));
}

TEST_F(RpcClientTest, PlainCallsGoToTheirOwnPath) {
    m_client = Connect(m_server.Url() + "/");
    m_client.SetEncryption(false);
    const std::string data("\0\xFF", 2);
    EXPECT_EQ(Binary("/save", data), Reply(0, "/save|" + data));
    Bytes key = "";
    EXPECT_EQ(ExchangeKey("me", key), Reply(0, "/login|me"));
    EXPECT_EQ(key, std::nullopt);
    EXPECT_EQ(Json("/news", "{}"), Reply(0, "//news|{}application/json; charset=utf-8"));
    EXPECT_TRUE(Json("latin", "\xE9").second.value().starts_with("/latin|\xC3\xA9"));
}

TEST_F(RpcClientTest, EveryFailureIsACodeAndLogsNoSecret) {
    const Tests::LogCapture log;
    m_client.SetAccessToken(m_sessionKey, m_sessionKey);
    const std::pair<const char*, int> cases[] = {
        {"204", 10204}, {"500", 10500}, {"garbled", 11002}, {"padding", 11002}};
    for (const auto& [request, code] : cases) {
        EXPECT_EQ(Binary("save", request), Reply(code, std::nullopt));
        Bytes key = "";
        EXPECT_EQ(ExchangeKey(request, key), Reply(code, std::nullopt));
        EXPECT_EQ(key, std::nullopt);
    }
    EXPECT_EQ(Json("news", "500"), Reply(10500, ""));
    m_client.SetAccessToken(m_sessionKey, "kkkk, of a length that AES refuses");
    EXPECT_EQ(Binary("save", ""), Reply(11002, std::nullopt));

    unsetenv("TARNWICK_SERVER_KEY_MODULUS");
    m_client = Connect(m_server.Url());
    Bytes key;
    EXPECT_EQ(ExchangeKey("me", key), Reply(11001, std::nullopt));
    EXPECT_TRUE(log.Contains("Failed with exception: "));
    EXPECT_FALSE(log.Contains("kkkk") || log.Contains("padding"));
}

TEST_F(RpcClientTest, AServerKeyOfAnyButTheServersSizeIsRefused) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> small(EVP_RSA_gen(512),
                                                                    &EVP_PKEY_free);
    for (const std::string& modulus :
         {ModulusBase64(small.get()), std::string(344, 'A'), std::string("not base64 at all")}) {
        const Tests::LogCapture log;
        setenv("TARNWICK_SERVER_KEY_MODULUS", modulus.c_str(), 1);
        m_client = Connect(m_server.Url());
        Bytes key = "";
        EXPECT_EQ(ExchangeKey("me", key), Reply(11001, std::nullopt)) << modulus;
        EXPECT_EQ(key, std::nullopt);
        EXPECT_TRUE(log.Contains("is not the base64 modulus of a 2048-bit RSA key"));
    }
    EXPECT_EQ(m_server.Envelopes(), 0);

    m_client.SetEncryption(false);
    Bytes key;
    EXPECT_EQ(ExchangeKey("me", key), Reply(0, "/login|me")) << "a plain call needs no key";
}

TEST_F(RpcClientTest, AFailureLogsItsInnermostCauseAndTheirTraces) {
    Tests::LogCapture log;
    m_client.SetAccessToken(m_sessionKey, m_sessionKey);
    Binary("save", "garbled");
    std::vector<std::string> lines = log.Infos();
    const auto failure = std::ranges::find_if(
        lines, [](const std::string& line) { return line.starts_with("Failed with exception: "); });
    ASSERT_EQ(lines.end() - failure, 4);
    EXPECT_EQ(failure[0], "Failed with exception: The reply from " + m_server.Url() +
                              "/rpc could not be read.");
    EXPECT_THAT(failure[2], testing::StartsWith("Caused by: "));
    EXPECT_EQ(failure[1], failure[3]);
    EXPECT_THAT(failure[1], testing::HasSubstr("stack trace"));

    m_client = Connect("http://127.0.0.1:1");
    log.Clear();
    Json("news", "{}");
    EXPECT_THAT(log.Infos(), testing::Contains("Caused by: Couldn't connect to server"));
}

TEST_F(RpcClientTest, AFailureShowsTheServersAddressWithoutItsPassword) {
    const Tests::LogCapture log;
    const std::string host = m_server.Url().substr(std::strlen("http://"));
    m_client = Connect("http://player:hunter2@" + host);
    m_client.SetAccessToken(m_sessionKey, m_sessionKey);
    Binary("save", "garbled");
    m_client = Connect("http://player:hunter2@127.0.0.1:1");
    Json("news", "{}");
    EXPECT_TRUE(log.Contains("The reply from http://***@" + host + "/rpc could not be read."));
    EXPECT_TRUE(log.Contains("POST http://***@127.0.0.1:1/news failed."));
    EXPECT_FALSE(log.Contains("hunter2"));
}

TEST_F(RpcClientTest, OnlyATrustedServerIsAskedAndItsRepliesAreBounded) {
    const Tests::LogCapture log;
    m_client.SetEncryption(false);
    EXPECT_EQ(Binary("save", "huge"), Reply(11002, std::nullopt));
    EXPECT_EQ(Json("news", "huge"), Reply(1500, ""));
    EXPECT_TRUE(log.Contains("is larger than 4 MiB"));
    const int asked = m_server.Requests();

    // Plain http leaves this machine, where anyone on the way could answer.
    m_client = Connect("http://192.0.2.1:8000");
    m_client.SetEncryption(false);
    EXPECT_EQ(Binary("save", ""), Reply(11002, std::nullopt));
    EXPECT_TRUE(log.Contains("only over https, or over plain http from this machine's loopback"));

    Platform::Settings::Current().Development = false;
    m_client = Connect(m_server.Url());
    m_client.SetEncryption(false);
    EXPECT_EQ(Binary("save", ""), Reply(11002, std::nullopt));
    EXPECT_EQ(Json("news", "{}"), Reply(1500, ""));
    EXPECT_TRUE(log.Contains("only in a development run (--dev)"));
    EXPECT_EQ(m_server.Requests(), asked);
}

TEST_F(RpcClientTest, ASilentServerTimesOut) {
    EXPECT_EQ(Json("news", "hang"), Reply(1500, ""));
}

TEST_F(RpcClientTest, ManyCallsKeepWhatTheyCapturedAndOutliveTheClient) {
    constexpr int Calls = 40;
    int answered = 0;
    for (int i = 0; i < Calls; ++i) {
        const std::string key(32, static_cast<char>(i));
        m_client.SetAccessToken(key, key);
        m_client.CallBinary("n", std::to_string(i), [&answered, i](int code, const Bytes& bytes) {
            answered += Reply(code, bytes) == Reply(0, "/n|" + std::to_string(i));
        });
    }
    m_client = Connect("");
    RunJobs(Calls);
    EXPECT_EQ(answered, Calls);
}

TEST_F(RpcClientTest, ExitWithCallsInFlightFreesTheirCallbacksOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    int freed = 0;
    for (int i = 0; i < 20; ++i) {
        const std::shared_ptr<int> witness(&freed, [mainThread](int* count) {
            *count += std::this_thread::get_id() == mainThread;
        });
        m_client.CallJson("news", "hang", [witness](int, const std::string&) {});
    }
    Platform::Net::ThreadPool::Shared().Shutdown();
    RunJobs(0);
    EXPECT_EQ(freed, 20);
}

}  // namespace
}  // namespace QELM::TarnWick::Rpc
