#include <curl/curl.h>
#include <gmock/gmock.h>

#include <set>
#include <utility>

#include "platform/core/Settings.h"
#include "platform/core/Text.h"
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

/// The password that the library reads in the address, if it reads one; a scheme is guessed where
/// `guessing`, as the library does for an address handed to it as text.
std::string PasswordRead(const std::string& url, bool guessing) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    char* password = nullptr;
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(),
                     guessing ? CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME : 0) ||
        curl_url_get(parsed.get(), CURLUPART_PASSWORD, &password, 0)) {
        return "";
    }
    const std::string read = password;
    curl_free(password);
    return read;
}

TEST(Url, APasswordIsHiddenInEverySpellingThatTheLibraryReadsAndOnlyThePlainOneIsTrusted) {
    std::vector<std::string> spellings;
    for (const char* scheme : {"http", "HTTPS", "hTtP", "ftp"}) {
        for (const char* slashes : {"", "/", "///", "////", "\\", "\\\\", "/\\", "//\\", "\\/",
                                    "/\\/", "///\\", "\\//"}) {
            spellings.push_back(
                fmt::format("{}:{}alice:S3cretPw@127.0.0.1:8000/ok", scheme, slashes));
        }
    }
    spellings.push_back("alice:S3cretPw@127.0.0.1:8000/ok");
    const bool development = std::exchange(Settings::Current().Development, true);
    std::set<std::string> read;
    for (const std::string& url : spellings) {
        // A request is made only from the library's reading without a guess (see Http), but an
        // address that only a guess gives a password to is hidden all the same.
        const bool sent = PasswordRead(url, false) == "S3cretPw";
        if (!sent && PasswordRead(url, true).find("S3cretPw") == std::string::npos) {
            continue;
        }
        read.insert(url);
        EXPECT_THAT(WithoutUserInfo(url), testing::Not(testing::HasSubstr("S3cretPw"))) << url;
        EXPECT_THAT([&] { RequireTrustedSource(url); },
                    testing::ThrowsMessage<NetworkError>(
                        testing::AllOf(testing::StartsWith(WithoutUserInfo(url) + ": "),
                                       testing::Not(testing::HasSubstr("S3cretPw")))))
            << url;
        if (!sent) {
            continue;
        }
        // A line that quotes it hides it too, wherever in the line it stands.
        EXPECT_THAT(Text::WithoutUserInfo("from (" + url + ") and " + url),
                    testing::Not(testing::HasSubstr("S3cretPw")))
            << url;
        if (Text::ToLower(url).starts_with("http")) {
            EXPECT_THAT(
                [&] { RequireTrustedSource(url); },
                testing::ThrowsMessage<NetworkError>(testing::HasSubstr(
                    "an address with a user name or password is taken only when just \"//\" stands "
                    "between its scheme and the name.")))
                << url;
        }
    }
    for (const char* url :
         {"http://alice:S3cretPw@127.0.0.1:8000/ok", "HTTPS://alice:S3cretPw@127.0.0.1:8000/ok"}) {
        EXPECT_NO_THROW(RequireTrustedSource(url)) << url;
    }
    Settings::Current().Development = development;
    // Those that the library is known to send the password to, guessed or not.
    for (const char* url :
         {"http:/alice:S3cretPw@127.0.0.1:8000/ok", "http:///alice:S3cretPw@127.0.0.1:8000/ok",
          "hTtP:/\\alice:S3cretPw@127.0.0.1:8000/ok", "http:\\\\alice:S3cretPw@127.0.0.1:8000/ok",
          "http:alice:S3cretPw@127.0.0.1:8000/ok"}) {
        EXPECT_TRUE(read.contains(url)) << url;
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
