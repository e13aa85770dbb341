#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>
#include <thread>

#include "tests/game/play/GameTest.h"

namespace Tests {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

/// The process's set of signals of the given kind ("SigBlk", "SigCgt") from the system's account.
uint64_t Signals(pid_t process, std::string_view kind) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(kind) && line.size() > kind.size() && line[kind.size()] == ':') {
            return std::stoull(line.substr(kind.size() + 1), nullptr, 16);
        }
    }
    return 0;
}

/// Whether SIGTERM is in the process's set of signals of the kind.
bool Has(pid_t process, std::string_view kind) {
    return (Signals(process, kind) >> (SIGTERM - 1) & 1) != 0;
}

/// Whether the process's own code has set its SIGTERM handler: the game is under way.
bool HearsTerm(pid_t process) {
    return Has(process, "SigCgt");
}

/// The whole of a file that the system makes up as it is read, such as those of /proc.
std::string ReadWhole(const std::string& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

class StopTest : public GameTest {
protected:
    /// Starts the game on the first level as a check would, with its standard error in a file.
    /// Returns once the program has taken the place of the test's copy of itself.
    pid_t Start() const {
        const std::string program = Program().string();
        const std::string folder = Folder.Path().string();
        std::filesystem::remove(Folder.Path() / "report.json");
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) {
            return -1;
        }
        const pid_t child = fork();
        if (child == 0) {
            // The stop signals as a user's shell would leave them, whatever the test's runner did
            // with its own.
            sigset_t stops;
            sigemptyset(&stops);
            for (const int stop : {SIGINT, SIGTERM, SIGHUP}) {
                sigaddset(&stops, stop);
                signal(stop, SIG_DFL);
            }
            sigprocmask(SIG_UNBLOCK, &stops, nullptr);
            const std::string home = folder + "/home";
            if (chdir(folder.c_str()) != 0 || setenv("XDG_DATA_HOME", home.c_str(), 1) != 0 ||
                !freopen("err", "w", stderr) || !freopen("out", "w", stdout)) {
                _exit(126);
            }
            execl(program.c_str(), program.c_str(), "--level", Level01, "--display", "none",
                  "--frame-time", "0.0166667", "--autoplay", "--report", "report.json", nullptr);
            _exit(127);
        }
        // The exec closes the child's end, and nothing else does.
        close(ends[1]);
        char ignored;
        while (read(ends[0], &ignored, 1) < 0 && errno == EINTR) {
        }
        close(ends[0]);
        return child;
    }

    /// Waits up to 10 s for the process to come to the state.
    static void WaitUntil(const std::function<bool()>& state) {
        const auto started = std::chrono::steady_clock::now();
        while (!state() && std::chrono::steady_clock::now() - started < 10s) {
        }
    }

    /// Whether the program that was started has run: it holds SIGTERM back or hears it, or it
    /// is another program already, as a launcher that held nothing back would be within a
    /// moment. A signal that came before its first instruction would be heard by no program, and
    /// on a busy machine that instruction may wait for a while.
    static bool HasRun(pid_t process) {
        std::error_code unknown;
        const auto running =
            std::filesystem::read_symlink(fmt::format("/proc/{}/exe", process), unknown);
        return Has(process, "SigBlk") || HearsTerm(process) ||
               running != std::filesystem::canonical(Program());
    }

    static std::filesystem::path Program() {
        return Platform::Files::GeneratedAssets().parent_path() / "tarnwick";
    }
};

TEST_F(StopTest, AStopFromTheFirstMomentOnStillLeavesTheReportAndTheLine) {
    // Counted from the exec, the stops land while the launcher becomes the game, while the
    // system's loader maps the game's libraries (some 20 ms on this machine), and while the game
    // reads its options and loads the level.
    for (const auto delay : {0ms, 1ms, 2ms, 5ms, 10ms, 20ms, 50ms}) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            SCOPED_TRACE(fmt::format("{} ms, attempt {}", delay.count(), attempt));
            const pid_t game = Start();
            ASSERT_GT(game, 0);
            std::this_thread::sleep_for(delay);
            WaitUntil([game] { return HasRun(game); });
            const auto sent = std::chrono::steady_clock::now();
            ASSERT_EQ(kill(game, SIGTERM), 0);
            int status = 0;
            ASSERT_EQ(waitpid(game, &status, 0), game);
            EXPECT_LT(std::chrono::steady_clock::now() - sent, 3s);
            const std::string said = Platform::Files::Read(Folder.Path() / "err");
            ASSERT_TRUE(WIFEXITED(status))
                << "ended by signal " << WTERMSIG(status) << ": " << said;
            EXPECT_EQ(WEXITSTATUS(status), 1) << said;
            EXPECT_THAT(said, HasSubstr("tarnwick: The run was stopped from outside (SIGTERM).\n"));
            ASSERT_TRUE(Platform::Files::Exists(Folder.Path() / "report.json"));
            const auto report =
                Platform::ParseJson(Platform::Files::Read(Folder.Path() / "report.json"));
            EXPECT_THAT(std::string(report["outcome"]),
                        testing::AnyOf("unfinished", "load-failed"));
        }
    }
}

TEST_F(StopTest, TheGameRunsUnderTheNameThatWasStartedWithItsHeapOnHugePages) {
    const pid_t game = Start();
    ASSERT_GT(game, 0);
    WaitUntil([game] { return HearsTerm(game); });
    const std::string name = ReadWhole(fmt::format("/proc/{}/comm", game));
    const std::string environment = ReadWhole(fmt::format("/proc/{}/environ", game));
    ASSERT_EQ(kill(game, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(game, &status, 0), game);
    EXPECT_EQ(name, "tarnwick\n");
#if !defined(__SANITIZE_ADDRESS__)
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (!tunables || std::string_view(tunables).find("glibc.malloc.hugetlb") == std::string::npos) {
        EXPECT_THAT(environment, HasSubstr("glibc.malloc.hugetlb=1"));
    }
#endif
}

TEST_F(StopTest, AReaderThatGoesAwayIsNoEndOfTheRun) {
    // The development log goes on long after `head` has gone.
    Folder.Write(
        "pipe.sh",
        fmt::format("cd '{0}' && XDG_DATA_HOME='{0}/home' '{1}' --dev --level {2} "
                    "--display none --frame-time 0.0166667 --autoplay --frames 120 "
                    "--report report.json 2>&1 | head -c 1 >/dev/null\n"
                    "exit ${{PIPESTATUS[0]}}\n",
                    Folder.Path().string(),
                    (Platform::Files::GeneratedAssets().parent_path() / "tarnwick").string(),
                    Level01));
    // Whatever the shell that runs the tests does with the signal, the game starts with its
    // default action.
    const int status = std::system(
        fmt::format("env --default-signal=PIPE bash '{}/pipe.sh'", Folder.Path().string()).c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(Platform::Files::Exists(Folder.Path() / "report.json"));
    EXPECT_EQ(Platform::ParseJson(Platform::Files::Read(Folder.Path() / "report.json"))["frames"],
              120);
}

}  // namespace
}  // namespace Tests
