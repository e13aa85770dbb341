#include "platform/core/Process.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <poll.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/core/StopSignal.h"
#include "platform/core/Text.h"

namespace Platform::Process {
namespace {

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

/// What the child needs between fork and exec, made ready before the fork: there only calls are
/// safe that a copy of a process whose other threads are gone may make.
struct Launch {
    const char* Program = nullptr;
    char** Argv = nullptr;
    std::vector<std::pair<int, rlimit>> Limits;
    int Output = -1;
    int ExecFailure = -1;
    /// The descriptors to give, and room to move them out of the way first.
    std::vector<int> Given;
    std::vector<int> Moved;
    /// This process, which the program is to outlive by no more than a moment.
    pid_t Parent = -1;
};

[[noreturn]] void BecomeProgram(Launch& launch) {
    setpgid(0, 0);
#if defined(__linux__)
    // Killed along with this process, however that ends: a program left running after it, kill -9
    // say, would go on using the time and memory that were given for the wait and no longer
    // write to anyone who reads it. One that ended before this was set is not waited for.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != launch.Parent) {
        _exit(127);
    }
#endif
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Ignored signals stay ignored across exec; these two must stop the program.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigaction(SIGXCPU, &standard, nullptr);
    sigaction(SIGXFSZ, &standard, nullptr);
    sigaction(SIGPIPE, &standard, nullptr);
    bool ready = true;
    for (const auto& [resource, limit] : launch.Limits) {
        ready = ready && setrlimit(resource, &limit) == 0;
    }
    // Everything is first moved above every number that is to be given, so that no move
    // overwrites one still to come, nor the output, nor the way to say that the start failed. A
    // process started with its standard output or error closed holds what it opened next under
    // those numbers, so they too are taken only once all is out of the way.
    const int first = 3 + static_cast<int>(launch.Given.size());
    const int failure = fcntl(launch.ExecFailure, F_DUPFD_CLOEXEC, first);
    const int output = fcntl(launch.Output, F_DUPFD_CLOEXEC, first);
    ready = ready && failure >= 0 && output >= 0;
    for (size_t i = 0; i < launch.Given.size() && ready; ++i) {
        launch.Moved[i] = fcntl(launch.Given[i], F_DUPFD_CLOEXEC, first);
        ready = launch.Moved[i] >= 0;
    }
    ready = ready && dup2(output, STDOUT_FILENO) >= 0 && dup2(output, STDERR_FILENO) >= 0;
    for (size_t i = 0; i < launch.Given.size() && ready; ++i) {
        ready = dup2(launch.Moved[i], 3 + static_cast<int>(i)) >= 0;
    }
    if (ready) {
        execv(launch.Program, launch.Argv);
    }
    const int error = errno;
    [[maybe_unused]] const ssize_t written =
        write(failure >= 0 ? failure : launch.ExecFailure, &error, sizeof error);
    _exit(127);
}

/// The limit of `resource` at `soft` and `hard`, or lower where this process already has it lower:
/// only the superuser may raise one.
std::pair<int, rlimit> Lowered(int resource, rlim_t soft, rlim_t hard) {
    rlimit current{};
    if (getrlimit(resource, &current) == 0 && current.rlim_max != RLIM_INFINITY) {
        soft = std::min(soft, current.rlim_max);
        hard = std::min(hard, current.rlim_max);
    }
    return {resource, {soft, hard}};
}

std::vector<std::pair<int, rlimit>> ResourceLimits(const Limits& limits) {
    std::vector<std::pair<int, rlimit>> resources{Lowered(RLIMIT_CORE, 0, 0)};
    if (limits.ProcessorTime.count() > 0) {
        // At the soft limit the program is told; a second later it is killed.
        const auto seconds = static_cast<rlim_t>(limits.ProcessorTime.count());
        resources.push_back(Lowered(RLIMIT_CPU, seconds, seconds + 1));
    }
    if (limits.DataBytes > 0) {
        resources.push_back(Lowered(RLIMIT_DATA, limits.DataBytes, limits.DataBytes));
    }
    if (limits.FileBytes > 0) {
        resources.push_back(Lowered(RLIMIT_FSIZE, limits.FileBytes, limits.FileBytes));
    }
    return resources;
}

/// Keeps the end of what came.
void Append(std::string& text, const char* bytes, size_t count) {
    text.append(bytes, count);
    if (text.size() > 2 * OutputKept) {
        text.erase(0, text.size() - OutputKept);
    }
}

/// Reads what is there without waiting; false once the other side is gone.
bool ReadAvailable(int from, std::string& text) {
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(from, buffer, sizeof buffer);
        if (count > 0) {
            Append(text, buffer, static_cast<size_t>(count));
            continue;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        return count < 0 && errno == EAGAIN;
    }
}

/// How often an unfinished program is looked at while its output is quiet.
constexpr int TickMilliseconds = 10;

}  // namespace

void KeepStandardDescriptorsOpen() {
    for (int standard = STDIN_FILENO; standard <= STDERR_FILENO; ++standard) {
        if (fcntl(standard, F_GETFD) >= 0 || errno != EBADF) {
            continue;
        }
        // The lowest free number is the one just found closed.
        const int opened = open("/dev/null", (standard == STDIN_FILENO ? O_RDONLY : O_WRONLY));
        if (opened >= 0 && opened != standard) {
            dup2(opened, standard);
            close(opened);
        }
    }
}

Outcome Run(const Files::Path& program, const std::vector<std::string>& arguments,
            const Limits& limits) {
    Outcome outcome;
    Pipe output;
    Pipe execFailure;
    if (!output.IsOpen() || !execFailure.IsOpen()) {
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
    Launch launch{.Program = argv[0],
                  .Argv = argv.data(),
                  .Limits = ResourceLimits(limits),
                  .Output = output.WriteEnd(),
                  .ExecFailure = execFailure.WriteEnd(),
                  .Given = limits.Descriptors,
                  .Moved = std::vector<int>(limits.Descriptors.size(), -1),
                  .Parent = getpid()};

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        BecomeProgram(launch);
    }
    const int forkError = errno;
    output.CloseWriteEnd();
    execFailure.CloseWriteEnd();
    if (child < 0) {
        outcome.Output =
            fmt::format("cannot start {}: {}", program.string(), std::strerror(forkError));
        return outcome;
    }
    // Both sides set the group, so that it is there whichever comes first.
    setpgid(child, child);

    int status = 0;
    rusage usage{};
    const auto reap = [&] {
        pid_t waited = -1;
        do {
            waited = wait4(child, &status, 0, &usage);
        } while (waited < 0 && errno == EINTR);
    };
    int error = 0;
    ssize_t told = -1;
    do {
        told = read(execFailure.ReadEnd(), &error, sizeof error);
    } while (told < 0 && errno == EINTR);
    if (told == sizeof error) {
        reap();
        outcome.Output = fmt::format("cannot start {}: {}", program.string(), std::strerror(error));
        return outcome;
    }

    fcntl(output.ReadEnd(), F_SETFL, O_NONBLOCK);
    const bool bounded = limits.Deadline.count() > 0;
    const auto deadline = start + limits.Deadline;
    bool open = true;
    bool exited = false;
    while (open || !exited) {
        int timeout = -1;
        if (bounded) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                outcome.TimedOut = !exited;
                break;
            }
            timeout = static_cast<int>(left.count());
        }
        if (!exited && StopSignal::Requested()) {
            outcome.Abandoned = true;
            break;
        }
        if (!exited) {
            // Looked at without collecting it, so that its number, and so its group's, cannot
            // pass to another process before the group is killed.
            siginfo_t ended{};
            if (waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                ended.si_pid == child) {
                exited = true;
                // Whatever it started and left behind goes with it.
                kill(-child, SIGKILL);
                reap();
                continue;
            }
            timeout = timeout < 0 ? TickMilliseconds : std::min(timeout, TickMilliseconds);
        }
        pollfd ready{.fd = open ? output.ReadEnd() : -1, .events = POLLIN, .revents = 0};
        if (poll(&ready, 1, timeout) > 0 && open) {
            open = ReadAvailable(output.ReadEnd(), outcome.Output);
        }
    }
    if (outcome.TimedOut || outcome.Abandoned) {
        kill(-child, SIGKILL);
        reap();
        ReadAvailable(output.ReadEnd(), outcome.Output);
    }
    const auto spent = [](const timeval& time) {
        return std::chrono::seconds(time.tv_sec) + std::chrono::microseconds(time.tv_usec);
    };
    outcome.ProcessorTime = std::chrono::duration_cast<std::chrono::milliseconds>(
        spent(usage.ru_utime) + spent(usage.ru_stime));
    if (outcome.Output.size() > OutputKept) {
        outcome.Output.erase(0, outcome.Output.size() - OutputKept);
    }
    if (WIFEXITED(status)) {
        outcome.Status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        outcome.Signal = WTERMSIG(status);
    }
    return outcome;
}

std::string WhyItStopped(const Outcome& outcome, const Limits& limits) {
    const auto seconds = [](auto duration) {
        return std::chrono::duration<double>(duration).count();
    };
    if (outcome.TimedOut) {
        return fmt::format("took longer than {:g} s, and was stopped", seconds(limits.Deadline));
    }
    if (outcome.Abandoned) {
        return "was stopped along with the program that started it";
    }
    // The system kills a program a second past its limit if the warning did not end it; a kill
    // from anyone else, the system short of memory say, comes however little time it used.
    const bool overTime =
        limits.ProcessorTime.count() > 0 && outcome.ProcessorTime >= limits.ProcessorTime;
    if (outcome.Signal == SIGXCPU || (outcome.Signal == SIGKILL && overTime)) {
        return fmt::format("used more than {:g} s of processor time, and was stopped",
                           seconds(limits.ProcessorTime));
    }
    if (outcome.Signal == SIGXFSZ) {
        return fmt::format("would have written a file larger than {}, and was stopped",
                           Text::FromByteCount(limits.FileBytes));
    }
    if (outcome.Signal != 0) {
        const std::string memory =
            limits.DataBytes > 0
                ? fmt::format(", with at most {} of memory", Text::FromByteCount(limits.DataBytes))
                : "";
        return fmt::format("was killed by signal {} ({}){}", outcome.Signal,
                           strsignal(outcome.Signal), memory);
    }
    return {};
}

Files::Path PathOfDescriptor(int descriptor) {
    return fmt::format("/proc/self/fd/{}", descriptor);
}

}  // namespace Platform::Process
