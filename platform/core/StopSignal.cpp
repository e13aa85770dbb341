#include "platform/core/StopSignal.h"

#include <fmt/format.h>

#include <atomic>
#include <csignal>
#include <iterator>
#include <limits>

#include "platform/core/Time.h"

namespace Platform::StopSignal {
namespace {

constexpr int Watched[] = {SIGINT, SIGTERM, SIGHUP};
constexpr std::string_view Names[] = {"SIGINT", "SIGTERM", "SIGHUP"};

/// Written from the handler, which may do nothing but this; the index of the signal, plus one.
std::atomic<int> g_received = 0;
static_assert(std::atomic<int>::is_always_lock_free);

/// Seconds of `Time::RealTime`; infinite while there is no deadline. Written once, before the
/// work that reads it, and read from any thread.
constexpr double NoDeadline = std::numeric_limits<double>::infinity();
std::atomic<double> g_deadline = NoDeadline;
std::string g_deadlineLine;

void Hear(int signal) {
    for (int i = 0; i < static_cast<int>(std::size(Watched)); ++i) {
        if (Watched[i] == signal) {
            int none = 0;
            g_received.compare_exchange_strong(none, i + 1);
        }
    }
}

}  // namespace

void Watch() {
    struct sigaction action {};
    action.sa_handler = &Hear;
    // Heard once: the same signal again finds its default action, so a program that does not end
    // can still be ended.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : Watched) {
        sigaddset(&held, signal);
        // Once heard, a signal is left to its default action.
        if (g_received.load() != 0) {
            continue;
        }
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) {
            continue;
        }
        sigaction(signal, &action, nullptr);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
    sigprocmask(SIG_UNBLOCK, &held, nullptr);
}

std::string_view Received() {
    const int received = g_received.load();
    return received == 0 ? std::string_view() : Names[received - 1];
}

void SetDeadline(double seconds, std::string line) {
    g_deadlineLine = std::move(line);
    g_deadline.store(seconds, std::memory_order_release);
}

bool DeadlinePassed() noexcept {
    const double deadline = g_deadline.load(std::memory_order_acquire);
    // The clock is read only when there is a deadline to meet.
    return deadline != NoDeadline && Time::RealTime() >= deadline;
}

bool Requested() noexcept {
    return g_received.load(std::memory_order_relaxed) != 0 || DeadlinePassed();
}

std::string Reason() {
    if (const std::string_view signal = Received(); !signal.empty()) {
        return fmt::format("The run was stopped from outside ({}).", signal);
    }
    return DeadlinePassed() ? g_deadlineLine : std::string();
}

void ThrowIfRequested() {
    if (Requested()) [[unlikely]] {
        throw Stopped(Reason());
    }
}

}  // namespace Platform::StopSignal
