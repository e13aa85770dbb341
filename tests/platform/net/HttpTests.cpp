/*
 * Tests HTTP requests against servers that live inside the test, and then the ciphers and the
 * thread pool. Handlers run on a thread other than the test's, so what they share with it is
 * atomic or is read only after Send has returned. What a handler refers to is declared before its
 * server and so outlives it. Handlers that wait in a loop are let go by a flag, which must be set
 * before the test ends.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <new>
#include <thread>

#include "platform/core/MemoryAccount.h"
#include "platform/net/Crypto.h"
#include "platform/net/Http.h"
#include "platform/net/ThreadPool.h"
#include "platform/net/Url.h"
#include "tests/support/LoopbackServer.h"

namespace Platform::Net {
namespace {

TEST(Http, PostsTheBodyAsItIsAndFollowsNoRedirect) {
    std::string headers;
    const Tests::LoopbackServer server([&](const httplib::Request& in, httplib::Response& out) {
        headers = in.get_header_value("Content-Type") + "|" + in.get_header_value("Expect");
        if (in.path == "/moved") {
            out.set_redirect("/here");
        } else {
            out.set_content(in.body, "application/octet-stream");
        }
    });
    // Large enough that a client might ask the server to expect it first.
    const std::string body(100000, '\0');
    const HttpResponse posted = Send({.Url = server.Url() + "/rpc", .Body = body});
    EXPECT_EQ(posted.Status, 200);
    EXPECT_EQ(posted.Body, body);
    // Only the separator is left: the request carried neither a Content-Type nor an Expect header.
    EXPECT_EQ(headers, "|");

    const HttpResponse moved = Send({.Url = server.Url() + "/moved", .Body = "x"});
    EXPECT_EQ(moved.Status, 302);
    EXPECT_EQ(moved.Body, "") << "a body is read only for 200";
}

TEST(Http, AStoppedOrSilentExchangeIsANetworkError) {
    std::atomic<bool> closing = false;
    const Tests::LoopbackServer server([&](const httplib::Request&, httplib::Response&) {
        while (!closing) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    // The handler gives no answer until closing is set, so only the time-out can end this
    // exchange.
    EXPECT_THROW(Send({.Url = server.Url(), .Body = "", .TimeoutSeconds = 0.2}), NetworkError);
    std::stop_source stop;
    // The stop is asked for before Send begins, so a request that is already cancelled must fail
    // as well, and with the same kind of error.
    stop.request_stop();
    EXPECT_THROW(Send({.Url = server.Url(), .Body = ""}, stop.get_token()), NetworkError);
    // Nothing else ends the handlers' loop. The checks above are EXPECTs, which do not leave the
    // test early, so this line is reached even when one of them fails.
    closing = true;
}

TEST(Http, ARequestForThisMachineGoesThroughNoProxy) {
    // Plain http to this machine is trusted because it never leaves it; a proxy from the
    // environment would answer in its place, or fetch from its own machine.
    std::atomic<int> proxied = 0;
    const Tests::LoopbackServer proxy([&](const httplib::Request&, httplib::Response& out) {
        ++proxied;
        out.set_content("from the proxy", "text/plain");
    });
    const Tests::LoopbackServer server([](const httplib::Request&, httplib::Response& out) {
        out.set_content("from this machine", "text/plain");
    });
    // The port with its colon, so that the same server can be reached by number and by name.
    const std::string port = server.Url().substr(server.Url().rfind(':'));
    // An exemption set in the environment could keep the proxy out by itself, and the test would
    // then pass whatever Send does.
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    for (const char* variable : {"http_proxy", "ALL_PROXY"}) {
        setenv(variable, proxy.Url().c_str(), 1);
        for (const char* host : {"http://127.0.0.1", "http://localhost"}) {
            EXPECT_EQ(Send({.Url = host + port + "/a"}).Body, "from this machine")
                << variable << " " << host;
        }
        // Removed before the next turn, so that each variable is tried alone.
        unsetenv(variable);
    }
    EXPECT_EQ(proxied, 0);
}

TEST(Http, ARequestIsMadeOnlyToAnAddressThatTheLibraryReadsWithoutGuessingItsScheme) {
    std::atomic<int> asked = 0;
    std::atomic<int> authorised = 0;
    const Tests::LoopbackServer server([&](const httplib::Request& in, httplib::Response& out) {
        ++asked;
        authorised += in.has_header("Authorization");
        out.set_content("ok", "text/plain");
    });
    const std::string host = server.Url().substr(std::strlen("http://"));
    // Handed to the library as text, each of these would be sent with the password: a scheme is
    // guessed for what has none, and "http:" then becomes part of the user's name.
    for (const char* start : {"", "http:", "http:\\\\", "hTtP:\\"}) {
        const std::string url = fmt::format("{}alice:S3cretPw@{}/ok", start, host);
        // The message has to show the address without its user name and password.
        EXPECT_THAT([&] { Send({.Url = url}); },
                    testing::ThrowsMessage<NetworkError>(testing::StrEq(
                        fmt::format("{} is not a whole address.", WithoutUserInfo(url)))));
    }
    // Counts arrivals at the server, since an error alone would not show that the password stayed
    // here.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Send({.Url = server.Url() + "/ok"}).Body, "ok");
    EXPECT_EQ(Send({.Url = "http://alice:S3cretPw@" + host + "/ok"}).Body, "ok");
    // Of the two requests that got through, only the one with a user in its address was
    // authorised.
    EXPECT_EQ(authorised, 1);
}

TEST(Http, AReplyOverTheSizeCapIsRefusedByItsAddress) {
    constexpr size_t Chunk = size_t{1} << 20;
    const std::string chunk(Chunk, 'x');
    const Tests::LoopbackServer server([&](const httplib::Request&, httplib::Response& out) {
        // The provider never says that it is done, so the reply has no length and no end; only the
        // cap on what has been read can stop it.
        out.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
            return sink.write(chunk.data(), chunk.size());
        });
    });
    const std::string url = server.Url() + "/huge";
    EXPECT_THAT([&] { Send({.Url = url, .Body = ""}); },
                testing::ThrowsMessage<NetworkError>(
                    testing::HasSubstr("The reply from " + url + " is larger than 16 MiB")));

    // A caller may bound it lower, and the address keeps its password to itself.
    const std::string withPassword = "http://user:secret@" + url.substr(std::strlen("http://"));
    const std::string shown = "http://***@" + url.substr(std::strlen("http://"));
    // The bound is named in the largest unit that divides it evenly: 1048576 is 1 MiB, 1000 stays
    // in bytes, and 1048576 + 2048 = 1050624 is no whole number of MiB but exactly 1026 KiB.
    for (const auto& [largest, figure] : {std::pair<size_t, const char*>{Chunk, "1 MiB"},
                                          {1000, "1000 bytes"},
                                          {Chunk + 2048, "1026 KiB"}}) {
        EXPECT_THAT([&] { Send({.Url = withPassword, .LargestBody = largest}); },
                    testing::ThrowsMessage<NetworkError>(testing::StrEq(
                        "The reply from " + shown + " is larger than " + figure + ".")));
    }
}

TEST(Http, ABodyThatCannotBeHeldIsAFailedAllocationOfTheCallerNotOfTheLibrary) {
    const std::string body(4 << 20, 'x');
    // Served in small pieces, so that the server itself needs little.
    const Tests::LoopbackServer server([&](const httplib::Request&, httplib::Response& out) {
        out.set_content_provider(
            body.size(), "text/plain", [&](size_t offset, size_t length, httplib::DataSink& sink) {
                return sink.write(body.data() + offset, std::min<size_t>(length, 65536));
            });
    });
    // The account a little short of its ceiling: the body fails to grow inside the library's
    // callback, and the failure comes out of Send as it came, not through the library's C code.
    const size_t filler = Memory::Ceiling - Memory::MiB - Memory::InUse();
    Memory::Charge(filler);
    EXPECT_THROW(Send({.Url = server.Url() + "/big"}), std::bad_alloc);
    // The charge must be given back and the failure cleared before the last request, which shows
    // that one failed allocation does not spoil later ones.
    Memory::Release(filler);
    Memory::ClearFailure();
    EXPECT_EQ(Send({.Url = server.Url() + "/big"}).Body.size(), body.size());
}

TEST(Http, ABodyOverTheRequestsBoundIsRefusedWhetherOrNotItSaysItsLength) {
    constexpr size_t Bound = size_t{1} << 20;
    const std::string chunk(64 << 10, 'x');
    std::atomic<bool> closing = false;
    const Tests::LoopbackServer server([&](const httplib::Request& in, httplib::Response& out) {
        if (in.path == "/endless") {
            out.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
                return sink.write(chunk.data(), chunk.size());
            });
        } else if (in.path == "/claims") {
            // Says that a gigabyte follows, sends a little and then holds the line open: the
            // refusal must come from the length alone, long before the time-out.
            out.set_content_provider(
                size_t{1} << 30, "text/plain", [&](size_t, size_t, httplib::DataSink& sink) {
                    // Sixteen bytes are far below the bound, so counting what arrives could not
                    // lead to the refusal.
                    sink.write(chunk.data(), 16);
                    while (!closing) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    }
                    return false;
                });
        } else {
            out.set_content(std::string(Bound, 'x'), "text/plain");
        }
    });
    // The bound itself is still allowed; only a larger body is refused.
    EXPECT_EQ(Send({.Url = server.Url() + "/exact", .LargestBody = Bound}).Body.size(), Bound);
    for (const char* path : {"/endless", "/claims"}) {
        const std::string url = server.Url() + path;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_THAT([&] { Send({.Url = url, .TimeoutSeconds = 5, .LargestBody = Bound}); },
                    testing::ThrowsMessage<ReplyTooLargeError>(
                        testing::HasSubstr("The reply from " + url + " is larger than 1 MiB.")));
        // Well under the 5 seconds of the time-out, so a refusal that came only when time ran out
        // would fail here.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << path;
    }
    closing = true;
}

TEST(Crypto, AesRefusesWrongKeysAndPaddingWithoutTellingThem) {
    const Aes aes{.Key = std::string(32, 'k')};
    EXPECT_EQ(aes.Decrypt(aes.Encrypt("the payload")), "the payload");
    // Padding is added even to an empty text, so the cipher is one whole block and not empty.
    EXPECT_EQ(aes.Encrypt("").size(), Aes::BlockSize);
    // In turn: a key of the wrong length, an Iv of the wrong length, a cipher that does not fill
    // its last block, and a key of the right length that is not the one used to encrypt.
    const struct {
        Aes aes;
        std::string cipher;
    } cases[] = {{{.Key = "short key"}, aes.Encrypt("x")},
                 {{.Key = std::string(32, 'k'), .Iv = "iv"}, aes.Encrypt("x")},
                 {aes, "not a whole block"},
                 {{.Key = std::string(32, 'j'), .Iv = aes.Iv}, aes.Encrypt("x")}};
    for (const auto& c : cases) {
        try {
            const std::string plain = c.aes.Decrypt(c.cipher);
            // A wrong key may, by chance, leave padding that looks sound.
            EXPECT_NE(plain, "x");
        } catch (const Error& error) {
            // An error that quoted the key of k's would contain this run.
            EXPECT_EQ(std::string(error.what()).find("kkkk"), std::string::npos);
        }
    }
    // Two draws of 16 bytes are equal with a chance of one in 2 to the power of 128, so a match
    // means that the bytes are not random.
    EXPECT_NE(RandomBytes(16), RandomBytes(16));
    EXPECT_THROW(RsaPublicKey().Encrypt("key"), Error);
    // The length is given because the expected bytes contain a zero, which would otherwise end the
    // text early.
    EXPECT_EQ(DecodeBase64("AQAB"), std::string("\x01\x00\x01", 3));
}

TEST(ThreadPool, ShutdownDropsWorkNotBegunOnTheCallingThread) {
    ThreadPool pool;
    std::atomic<bool> release = false;
    std::atomic<int> ran = 0;
    const auto caller = std::this_thread::get_id();
    int droppedHere = 0;
    for (int i = 0; i < 40; ++i) {
        // Work that began ends on its worker, and its witness with it.
        const std::shared_ptr<int> witness(&droppedHere, [caller](int* count) {
            if (std::this_thread::get_id() == caller) {
                // A plain int is enough, since only the calling thread ever gets here.
                ++*count;
            }
        });
        pool.Run([witness, &release, &ran](const std::stop_token& stop) {
            while (!release && !stop.stop_requested()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ++ran;
        });
    }
    pool.Shutdown();
    // Each piece of work either ran or was dropped on this thread: with sixteen begun, 16 + 24 =
    // 40. The sum also needs Shutdown to wait for work that has begun, or ran could be read too
    // early.
    EXPECT_EQ(ran + droppedHere, 40);
    EXPECT_GT(droppedHere, 0) << "sixteen workers at most";
}

}  // namespace
}  // namespace Platform::Net
