#include <gmock/gmock.h>

#include <utility>

#include "platform/core/Settings.h"
#include "platform/net/Http.h"
#include "platform/net/Url.h"

namespace Platform::Net {
namespace {

TEST(Url, TheGateTakesOnlyADevelopmentRunAndTamperProofAddresses) {
    const struct {
        const char* url;
        bool development;
        const char* refusal;
    } cases[] = {
        {"http://127.0.0.1:8000/levels", true, nullptr},
        {"http://127.45.0.9/", true, nullptr},
        {"http://[::1]:80/", true, nullptr},
        {"http://LOCALHOST/", true, nullptr},
        {"https://levels.example/", true, nullptr},
        {"http://127.0.0.1:8000/levels", false, "only in a development run (--dev)"},
        {"https://levels.example/", false, "only in a development run (--dev)"},
        {"http://192.0.2.1/", true, "over https"},
        {"http://0.0.0.0/", true, "over https"},
        {"http://[::ffff:192.0.2.1]/", true, "over https"},
        {"http://127.0.0.1.levels.example/", true, "over https"},
        {"ftp://127.0.0.1/", true, "over https"},
        {"127.0.0.1/levels", true, "over https"},
    };
    const bool development = Settings::Current().Development;
    for (const auto& c : cases) {
        Settings::Current().Development = c.development;
        if (c.refusal) {
            EXPECT_THAT([&] { RequireTrustedSource(c.url); },
                        testing::ThrowsMessage<NetworkError>(testing::AllOf(
                            testing::StartsWith(c.url), testing::HasSubstr(c.refusal))));
        } else {
            EXPECT_NO_THROW(RequireTrustedSource(c.url)) << c.url;
        }
    }
    Settings::Current().Development = development;
}

TEST(Url, AnAddressIsShownWithoutItsUserNameAndPassword) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://user:secret@127.0.0.1:8000/rpc", "http://***@127.0.0.1:8000/rpc"},
        {"https://token@levels.example", "https://***@levels.example"},
        {"http://a:b@c@levels.example/x@y?z@w", "http://***@levels.example/x@y?z@w"},
        {"HTTP://:secret@[::1]:80#@", "HTTP://***@[::1]:80#@"},
        {"user:secret@levels.example/x", "***@levels.example/x"},
        {"ht tp://user:secret@%zz", "ht tp://***@%zz"},
        {"http://levels.example/mail@me", "http://levels.example/mail@me"},
        {"http://127.0.0.1:8000/levels", "http://127.0.0.1:8000/levels"},
        {"", ""},
    };
    for (const auto& [url, shown] : cases) {
        EXPECT_EQ(WithoutUserInfo(url), shown) << url;
    }
    for (const bool development : {false, true}) {
        const bool was = std::exchange(Settings::Current().Development, development);
        EXPECT_THAT(
            [] { RequireTrustedSource("http://me:secret@192.0.2.1/"); },
            testing::ThrowsMessage<NetworkError>(testing::StartsWith("http://***@192.0.2.1/: ")));
        Settings::Current().Development = was;
    }
}

TEST(Url, AnOriginIsSchemeHostAndPort) {
    const struct {
        const char* other;
        bool same;
    } cases[] = {{"http://127.0.0.1:80/b", true},    {"HTTP://127.0.0.1/c?d", true},
                 {"https://127.0.0.1/a", false},     {"http://localhost/a", false},
                 {"http://127.0.0.1:8000/a", false}, {"http://127.0.0.1@evil.example/", false},
                 {"file:///etc/passwd", false},      {"", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsSameOrigin("http://127.0.0.1/a", c.other), c.same) << c.other;
    }
}

}  // namespace
}  // namespace Platform::Net
