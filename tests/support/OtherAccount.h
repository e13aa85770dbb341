#pragma once

#include <fmt/format.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace Tests {

/// Another user of the machine: an account made for a test, removed when the test ends. Only the
/// superuser can make one, so elsewhere there is none, and `WhyNot` says so for the test to be
/// skipped.
class OtherAccount {
public:
    /// With the group `group` as its primary one when given, else the system's usual one for
    /// accounts made without a group of their own.
    explicit OtherAccount(std::optional<gid_t> group = std::nullopt) {
        if (geteuid() != 0) {
            m_why = "only the superuser can make another account";
            return;
        }
        static std::atomic<int> made = 0;
        const std::string name = fmt::format("twother{}x{}", getpid(), made++);
        const std::string add =
            fmt::format("useradd -M -N {} -s /usr/sbin/nologin {} >/dev/null 2>&1",
                        group ? fmt::format("-g {}", *group) : "", name);
        // Another test may be making or removing one at the same moment, and holds the lock.
        for (int attempt = 0; attempt < 20 && std::system(add.c_str()) != 0; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        const passwd* account = getpwnam(name.c_str());
        if (!account) {
            m_why = "useradd could not make an account";
            return;
        }
        m_name = name;
        m_uid = account->pw_uid;
        m_gid = account->pw_gid;
    }
    ~OtherAccount() {
        Stop();
        if (!m_name.empty()) {
            const std::string remove = fmt::format("userdel {} >/dev/null 2>&1", m_name);
            for (int attempt = 0; attempt < 20 && std::system(remove.c_str()) != 0; ++attempt) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
    }
    OtherAccount(const OtherAccount&) = delete;
    OtherAccount& operator=(const OtherAccount&) = delete;

    /// Empty when the account is there, else why not.
    const std::string& WhyNot() const { return m_why; }
    const std::string& Name() const { return m_name; }
    uid_t Id() const { return m_uid; }

    /// Whether `action` succeeds when the account does it, in a process of its own.
    bool Does(const std::function<bool()>& action) const { return Succeeded(Start(action)); }

    /// Has the account start doing `action` in a process of its own, and returns that process.
    pid_t Start(const std::function<bool()>& action) const {
        const pid_t child = fork();
        if (child == 0) {
            const bool became =
                setgroups(0, nullptr) == 0 && setgid(m_gid) == 0 && setuid(m_uid) == 0;
            _exit(became && action() ? 0 : 1);
        }
        return child;
    }
    /// Waits for a process that Start returned; whether its action succeeded.
    static bool Succeeded(pid_t child) {
        int status = 0;
        return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }

    /// Has the account do `action` over and over until Stop.
    void Keep(const std::function<void()>& action) {
        m_kept = Start([&] {
            for (;;) {
                action();
            }
            return true;
        });
    }
    void Stop() {
        if (m_kept > 0) {
            kill(m_kept, SIGKILL);
            waitpid(m_kept, nullptr, 0);
            m_kept = -1;
        }
    }

private:
    std::string m_name;
    std::string m_why;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
    pid_t m_kept = -1;
};

}  // namespace Tests
