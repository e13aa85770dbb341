/*
 * Checks the launcher from the outside: a fixture sets up a folder with a copied launcher and a
 * link to it, and its launch helper forks, starts the link and returns the exit status with both
 * captured streams. Each test first decides what stands at libexec/tarnwick beside the launcher,
 * usually a link to a system program whose output tells what the launcher passed on. That link has
 * to be in place before a launch that should succeed. The launches of one test share the folder,
 * so each overwrites the captured output of the one before.
 */
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/play/GameTest.h"

namespace Tests {
namespace {

using testing::HasSubstr;

/// The launcher, copied into a folder of the test's own and started there through a link from
/// another folder, with a program of the system in place of the game.
class LauncherTest : public testing::Test {
protected:
    // Process is the pid that fork gave, which exec keeps. Status stays -1 when the child was
    // ended by a signal instead of exiting.
    struct Result {
        pid_t Process = 0;
        int Status = -1;
        std::string Output;
        std::string ErrorOutput;
    };

    LauncherTest() {
        std::filesystem::create_directories(Folder.Path() / "game" / "libexec");
        std::filesystem::create_directories(Folder.Path() / "elsewhere");
        // A real copy, because the game is looked for beside the file that the link leads to. A
        // link here would lead on to the build's own folder instead of the test's.
        std::filesystem::copy_file(Platform::Files::GeneratedAssets().parent_path() / "tarnwick",
                                   Folder.Path() / "game" / "tarnwick");
        std::filesystem::create_symlink(Folder.Path() / "game" / "tarnwick",
                                        Folder.Path() / "elsewhere" / "link");
    }

    /// The game, beside the launcher.
    std::filesystem::path Game() const { return Folder.Path() / "game" / "libexec" / "tarnwick"; }

    /// Runs the launcher by its link, in a third folder, with `tunables` (or none) as
    /// GLIBC_TUNABLES.
    /// `before`, when given, runs in the child first; when it fails the result's status is 125.
    Result Launch(const std::vector<std::string>& arguments, const char* tunables = nullptr,
                  bool (*before)() = nullptr) const {
        const std::string link = (Folder.Path() / "elsewhere" / "link").string();
        const std::string folder = Folder.Path().string();
        const pid_t child = fork();
        if (child == 0) {
            if (before && !before()) {
                // _exit leaves without running the exit handlers and stream flushes that the child
                // inherited from the test program.
                _exit(125);
            }
            // The folder is changed first, since "out" and "err" are relative names that the
            // parent reads back from there.
            if (chdir(folder.c_str()) != 0 || !freopen("out", "w", stdout) ||
                !freopen("err", "w", stderr)) {
                _exit(126);
            }
            if (tunables) {
                setenv("GLIBC_TUNABLES", tunables, 1);
            } else {
                // Otherwise a value from the environment of the test run would reach the launcher.
                unsetenv("GLIBC_TUNABLES");
            }
            // These pointers borrow from link and arguments, which outlive the exec. The
            // launcher's own name is the link's path, not that of the file behind it.
            std::vector<char*> argv{const_cast<char*>(link.c_str())};
            for (const std::string& argument : arguments) {
                argv.push_back(const_cast<char*>(argument.c_str()));
            }
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv failed.
            _exit(127);
        }
        int status = 0;
        // Waiting comes before reading, so that both files are complete.
        waitpid(child, &status, 0);
        return {child, WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                Platform::Files::Read(Folder.Path() / "out"),
                Platform::Files::Read(Folder.Path() / "err")};
    }

    TemporaryFolder Folder;
};

TEST_F(LauncherTest, BecomesTheGameBesideItWithTheStopsHeldBackAndEverythingElseAsItCame) {
    std::filesystem::create_symlink("/bin/cat", Game());
    // cat prints the state of its own process and then its arguments, so the arguments end the
    // output. Their three strings have 15 + 17 + 18 characters and a zero byte each, 53 in total:
    // sizeof counts one zero and the 2 adds the others.
    const Result result = Launch({"/proc/self/status", "/proc/self/cmdline"});
    EXPECT_EQ(result.Status, 0) << result.ErrorOutput;
    EXPECT_THAT(result.Output, HasSubstr("Name:\ttarnwick\n"));
    // The same pid as the forked child shows that the launcher was replaced by the game and did
    // not start it as a child.
    EXPECT_THAT(result.Output, HasSubstr(fmt::format("Pid:\t{}\n", result.Process)));
    // The arguments, the program's name first, as they were given.
    EXPECT_THAT(result.Output,
                testing::EndsWith(std::string("/elsewhere/link\0/proc/self/status\0"
                                              "/proc/self/cmdline\0",
                                              sizeof "/elsewhere/link/proc/self/status"
                                                     "/proc/self/cmdline" +
                                                  2)));
    const size_t blocked = result.Output.find("SigBlk:\t");
    ASSERT_NE(blocked, std::string::npos);
    // The mask is hexadecimal and starts 8 characters on, after "SigBlk:" and the tab. Signal n is
    // bit n - 1, so SIGTERM, 15, is bit 14.
    const uint64_t held = std::stoull(result.Output.substr(blocked + 8), nullptr, 16);
    for (const int stop : {SIGINT, SIGTERM, SIGHUP}) {
        EXPECT_TRUE(held >> (stop - 1) & 1) << stop;
    }

    std::filesystem::remove(Game());
    std::filesystem::create_symlink("/bin/sh", Game());
    const Result shell = Launch({"-c", "echo said; echo complained >&2; exit 7"});
    EXPECT_EQ(shell.Status, 7);
    EXPECT_EQ(shell.Output, "said\n");
    EXPECT_EQ(shell.ErrorOutput, "complained\n");
}

TEST_F(LauncherTest, PutsTheHeapOnHugePagesUnlessTheTunablesSayHowBigItsPagesAre) {
    std::filesystem::create_symlink("/bin/sh", Game());
    const struct {
        const char* current;
        const char* wanted;
    } cases[] = {
        {nullptr, "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.check=3", "glibc.malloc.check=3:glibc.malloc.hugetlb=1"},
        {"glibc.malloc.hugetlb=0", "glibc.malloc.hugetlb=0"},
        {"glibc.malloc.check=3:glibc.malloc.hugetlb=2",
         "glibc.malloc.check=3:glibc.malloc.hugetlb=2"},
    };
    for (const auto& c : cases) {
        // The shell prints "unset" only for a variable that does not exist; an empty one would
        // give an empty line.
        const Result result = Launch({"-c", "echo \"${GLIBC_TUNABLES-unset}\""}, c.current);
#if defined(__SANITIZE_ADDRESS__)
        // That heap is the sanitizer's, which takes no such setting.
        const std::string wanted = c.current ? c.current : "unset";
#else
        const std::string wanted = c.wanted;
#endif
        EXPECT_EQ(result.Output, wanted + "\n") << (c.current ? c.current : "unset");
    }
}

TEST_F(LauncherTest, SaysWhyTheGameCannotBeStarted) {
    // An empty file without the execute bit, so that starting it is refused even to the superuser.
    Platform::Files::Write(Folder.Path() / "game" / "libexec" / "other", "");
    // A folder's name is shown as the game shows any text: controls, bytes that are not UTF-8,
    // C1 controls and direction marks as escapes.
    for (const char* odd : {"odd\x1b[2J", "odd\xe2\x80\xae\xc2\x9b\xff\n\t"}) {
        std::filesystem::create_directories(Folder.Path() / odd);
        std::filesystem::copy_file(Folder.Path() / "game" / "tarnwick",
                                   Folder.Path() / odd / "tarnwick");
    }
    // The message gives the path with its links resolved, and the temporary folder may itself lie
    // below a link.
    const std::string folder = std::filesystem::canonical(Folder.Path()).string();
    const struct {
        const char* launcher;
        const char* game;
        const char* why;
    } cases[] = {
        {"game", nullptr, "game/libexec/tarnwick: No such file or directory"},
        {"game", "other", "game/libexec/tarnwick: Permission denied"},
        {"odd\x1b[2J", nullptr, "odd\\x1b[2J/libexec/tarnwick: No such file or directory"},
        {"odd\xe2\x80\xae\xc2\x9b\xff\n\t", nullptr,
         "odd\\u202e\\u009b\\xff\\n\t/libexec/tarnwick: No such file or directory"},
    };
    for (const auto& c : cases) {
        // This removes the link itself, even a dangling one, and does nothing when there is none.
        std::filesystem::remove(Game());
        if (c.game) {
            std::filesystem::create_symlink(c.game, Game());
        }
        std::filesystem::remove(Folder.Path() / "elsewhere" / "link");
        std::filesystem::create_symlink(Folder.Path() / c.launcher / "tarnwick",
                                        Folder.Path() / "elsewhere" / "link");
        const Result result = Launch({"--help"});
        EXPECT_EQ(result.Status, 1);
        EXPECT_EQ(result.Output, "");
        EXPECT_EQ(
            result.ErrorOutput,
            fmt::format("tarnwick: The game could not be started from {}/{}.\n", folder, c.why));
    }
}

TEST_F(LauncherTest, FindsTheGameWhereProcIsNotMounted) {
    std::filesystem::create_symlink("/bin/sh", Game());
    // In a mount namespace of its own, where /proc is taken away; the game itself plays so.
    const auto withoutProc = [] {
        // Without the privilege for a mount namespace alone, a user namespace made with it grants
        // that. The mounts are made private before /proc is detached, so the change does not
        // spread to the system's own. The last check makes sure that /proc is really gone, as the
        // test would otherwise prove nothing.
        return (unshare(CLONE_NEWNS) == 0 || unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) &&
               mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               umount2("/proc", MNT_DETACH) == 0 && access("/proc/self/exe", F_OK) != 0;
    };
    const Result result = Launch({"-c", "echo started"}, nullptr, withoutProc);
    if (result.Status == 125) {
        GTEST_SKIP() << "no mount namespace can be made here";
    }
    EXPECT_EQ(result.Status, 0) << result.ErrorOutput;
    EXPECT_EQ(result.Output, "started\n");
}

}  // namespace
}  // namespace Tests
