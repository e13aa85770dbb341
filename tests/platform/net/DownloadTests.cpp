/*
 * Runs downloads against a small local server that answers with the path it was asked for, and
 * checks which redirects are followed and how the failures differ.
 */
#include <gmock/gmock.h>

#include "platform/net/Download.h"
#include "tests/support/LoopbackServer.h"

namespace Platform::Net {
namespace {

TEST(Download, TellsFailuresApartAndStaysOnTheWeb) {
    const Tests::LoopbackServer server([](const httplib::Request& in, httplib::Response& out) {
        if (in.path == "/away") {
            // The same server under another host name: even that must count as another host and be
            // refused.
            out.set_redirect("http://localhost:" + std::to_string(in.local_port) + "/here");
        } else if (in.path == "/moved" || in.path == "/local") {
            out.set_redirect(in.path == "/moved" ? "/here" : "file:///etc/passwd");
        } else {
            out.status = in.path == "/missing" ? 404 : 200;
            out.set_content(in.path, "text/plain");
        }
    });
    const auto get = [](const std::string& url) {
        return Download({.Url = url, .FollowRedirects = true}).Get();
    };
    // The percent sign has to be escaped as well, or the server would turn %2F into a slash and
    // the paths would differ.
    EXPECT_EQ(get(server.Url() + EscapePath("/a b/c?d#%2F")).Body, "/a b/c?d#%2F");
    EXPECT_EQ(get(server.Url() + "/moved").Body, "/here");
    EXPECT_TRUE(get(server.Url() + "/missing").IsHttpError);
    EXPECT_TRUE(get(server.Url() + "/local").IsNetworkError);
    EXPECT_TRUE(get("file:///etc/passwd").IsNetworkError);
    EXPECT_THAT(get(server.Url() + "/away").ErrorText,
                testing::HasSubstr("/here, another host or scheme, and that is not followed."));
}

}  // namespace
}  // namespace Platform::Net
