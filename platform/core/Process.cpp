#include "platform/core/Process.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace Platform::Process {
namespace {

constexpr std::string_view HugePagesName = "glibc.malloc.hugetlb";
constexpr size_t OutputKept = 64 * 1024;

/// Both ends close with it.
class Pipe {
public:
    Pipe() {
        if (pipe2(m_ends, O_CLOEXEC) != 0) {
            m_ends[0] = m_ends[1] = -1;
        }
    }
    ~Pipe() {
        CloseWriteEnd();
        if (m_ends[0] >= 0) {
            close(m_ends[0]);
        }
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    bool IsOpen() const { return m_ends[0] >= 0; }
    int ReadEnd() const { return m_ends[0]; }
    int WriteEnd() const { return m_ends[1]; }
    void CloseWriteEnd() {
        if (m_ends[1] >= 0) {
            close(m_ends[1]);
            m_ends[1] = -1;
        }
    }

private:
    int m_ends[2];
};

/// Reads until the other side is gone, keeping the end of what came.
std::string ReadToEnd(int from) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(from, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return text;
        }
        text.append(buffer, static_cast<size_t>(count));
        if (text.size() > 2 * OutputKept) {
            text.erase(0, text.size() - OutputKept);
        }
    }
}

}  // namespace

std::string TunablesWithHugePages(std::string_view current) {
    if (current.find(HugePagesName) != std::string_view::npos) {
        return {};
    }
    std::string tunables(current);
    if (!tunables.empty()) {
        tunables += ':';
    }
    return tunables.append(HugePagesName).append("=1");
}

void RestartWithHugePageHeap(char** argv) {
#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    const char* current = std::getenv("GLIBC_TUNABLES");
    const std::optional<std::string> before =
        current ? std::optional<std::string>(current) : std::nullopt;
    const std::string tunables = TunablesWithHugePages(before.value_or(""));
    if (tunables.empty() || setenv("GLIBC_TUNABLES", tunables.c_str(), 1) != 0) {
        return;
    }
    execv("/proc/self/exe", argv);
    // Only a failed restart gets here: go on as before, with the environment as it was.
    if (before) {
        setenv("GLIBC_TUNABLES", before->c_str(), 1);
    } else {
        unsetenv("GLIBC_TUNABLES");
    }
#else
    (void)argv;
#endif
}

Outcome Run(const Files::Path& program, const std::vector<std::string>& arguments) {
    Outcome outcome;
    Pipe output;
    if (!output.IsOpen()) {
        outcome.Output = std::string("cannot make a pipe: ") + std::strerror(errno);
        return outcome;
    }
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output.WriteEnd(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.WriteEnd(), STDERR_FILENO);
    pid_t child = 0;
    const int failure = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    output.CloseWriteEnd();
    if (failure != 0) {
        outcome.Output =
            fmt::format("cannot start {}: {}", program.string(), std::strerror(failure));
        return outcome;
    }

    outcome.Output = ReadToEnd(output.ReadEnd());
    if (outcome.Output.size() > OutputKept) {
        outcome.Output.erase(0, outcome.Output.size() - OutputKept);
    }
    int status = 0;
    pid_t waited = -1;
    do {
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    outcome.Status = waited == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

}  // namespace Platform::Process
