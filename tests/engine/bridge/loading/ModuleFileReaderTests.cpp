/*
 * Runs ModuleFileReader against a loopback HTTP server that misbehaves on request, and checks that
 * a read ends in time, without bytes and with a logged error. BadServer picks its behaviour from
 * the start of the requested path, so a test chooses a fault through the folder it passes to
 * Folder. The fixture's Read steps the reader's task on the test thread while the handlers run on
 * the server's threads. The tests then compare the delivered bytes, the server's request count,
 * the elapsed time and the captured log.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <chrono>

#include "engine/bridge/loading/ModuleFileReader.h"
#include "platform/core/Time.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/SceneTest.h"

namespace QELM::Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A level server that goes wrong by the folder asked for: "silent" never answers, "drip" sends
/// a byte a tenth of a second, "slow" answers each file after 0.3 s, and "moved" sends the client
/// to another host.
class BadServer {
public:
    explicit BadServer(std::string elsewhere = "") : m_elsewhere(std::move(elsewhere)) {}
    // Raising the flag first lets a handler that is still inside Pause leave at its next 5 ms
    // check, instead of sleeping on for up to an hour while m_http is being destroyed.
    ~BadServer() { m_closing = true; }

    ModuleLocation Folder(const std::string& name) const {
        return {ModuleLocationType::Url, m_http.Url() + "/" + name};
    }

    int Requests() const { return m_requests; }

    /// The same server under its other name.
    std::string ByName() const {
        return "http://localhost:" + m_http.Url().substr(m_http.Url().rfind(':') + 1);
    }

private:
    void Pause(double seconds) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!m_closing && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    void Answer(const httplib::Request& in, httplib::Response& out) {
        ++m_requests;
        if (in.path.starts_with("/silent/")) {
            Pause(3600);
        } else if (in.path.starts_with("/drip/")) {
            // The answer announces 1000 bytes and sends one per call, so it would take about 100 s
            // although data keeps arriving. Returning false ends the transfer when the server
            // closes.
            out.set_content_provider(1000, "text/plain", [this](size_t, size_t, auto& sink) {
                Pause(0.1);
                return !m_closing && sink.write("x", 1);
            });
        } else if (in.path.starts_with("/moved/")) {
            out.set_redirect(m_elsewhere + in.path);
        } else {
            Pause(0.3);
            out.set_content("bytes of " + in.path, "text/plain");
        }
    }

    std::string m_elsewhere;
    std::atomic<bool> m_closing = false;
    std::atomic<int> m_requests = 0;
    // Must stay the last member: its handler uses the flag, the counter and the redirect target,
    // so it has to be built after them and destroyed before them.
    Tests::LoopbackServer m_http{
        [this](const httplib::Request& in, httplib::Response& out) { Answer(in, out); }};
};

class ModuleFileReaderTest : public Tests::SceneTest {
protected:
    /// Runs the read a frame at a time, and keeps the longest frame.
    std::optional<std::string> Read(ModuleFileReader& reader, const ModuleLocation& location,
                                    const std::string& file = "data.bytes") {
        std::optional<std::string> bytes;
        Platform::Task task =
            reader.Read(location, file, [&](std::string_view got) { bytes = std::string(got); });
        // A frame also runs after the step that finishes the task. The result stays nullopt unless
        // the reader calls back, which is how a failed read shows.
        for (bool more = true; more;) {
            const double start = Platform::Time::RealTime();
            more = task.Step();
            RunFrames();
            LongestFrame = std::max(LongestFrame, Platform::Time::RealTime() - start);
        }
        return bytes;
    }

    double LongestFrame = 0;
};

TEST_F(ModuleFileReaderTest, AServerWithoutAnAnswerIsGivenUpWithinItsAllowance) {
    const BadServer server;
    // The setting is not put back inside the loop, so the unpinned passes have to come first.
    for (const bool pinned : {false, true}) {
        for (const char* folder : {"silent", "drip"}) {
            if (pinned) {
                Platform::Settings::Current().FrameTime = FrameSeconds;
            }
            ModuleFileReader reader(1);
            const double start = Platform::Time::RealTime();
            EXPECT_EQ(Read(reader, server.Folder(folder)), std::nullopt);
            EXPECT_TRUE(reader.HasGivenUpServer());
            const int asked = server.Requests();
            EXPECT_EQ(Read(reader, server.Folder(folder), "Unit.json"), std::nullopt);
            EXPECT_EQ(server.Requests(), asked) << "a given-up server is asked nothing more";
            EXPECT_LT(Platform::Time::RealTime() - start, 3) << folder;
            if (!pinned) {
                EXPECT_LT(LongestFrame, 0.5) << "the frame waited on the network";
            }
            LongestFrame = 0;
        }
    }
    EXPECT_THAT(Logged.Errors(),
                testing::Each(HasSubstr("The level server is given up for the "
                                        "rest of this load, since the request for")));
    // Two settings times two folders make four readers with one error each, so the second read of
    // a given-up reader adds no line.
    EXPECT_EQ(Logged.Errors().size(), 4u);
}

TEST_F(ModuleFileReaderTest, ASlowServerHasOneAllowanceForAllItsFiles) {
    const BadServer server;
    ModuleFileReader reader(1);
    int delivered = 0;
    const double start = Platform::Time::RealTime();
    for (int i = 0; i < 20; ++i) {
        delivered += Read(reader, server.Folder("slow"), fmt::format("{}.json", i)).has_value();
    }
    // At 0.3 s an answer, three files take 0.9 s and a fourth would end at 1.2 s, past the
    // allowance of 1. All twenty would need 6 s, which the 3 s limit below rules out.
    EXPECT_THAT(delivered, testing::AllOf(testing::Ge(1), testing::Le(4)));
    EXPECT_LT(Platform::Time::RealTime() - start, 3);
    EXPECT_THAT(Logged.Errors(), ElementsAre(HasSubstr("The level server is given up")));
}

TEST_F(ModuleFileReaderTest, ARedirectToAnotherHostIsRefused) {
    const BadServer elsewhere;
    // The redirect target is built first because its port is part of the address. A followed
    // redirect would raise its request count above zero.
    const BadServer server(elsewhere.ByName());
    ModuleFileReader reader;
    EXPECT_EQ(Read(reader, server.Folder("moved")), std::nullopt);
    EXPECT_EQ(elsewhere.Requests(), 0);
    EXPECT_THAT(Logged.Errors(), ElementsAre(HasSubstr("another host or scheme")));
}

}  // namespace
}  // namespace QELM::Engine
