#include "platform/core/StopSignal.h"

#include <atomic>
#include <csignal>

namespace Platform::StopSignal {
namespace {

constexpr int Watched[] = {SIGINT, SIGTERM, SIGHUP};
constexpr std::string_view Names[] = {"SIGINT", "SIGTERM", "SIGHUP"};

/// Written from the handler, which may do nothing but this; the index of the signal, plus one.
std::atomic<int> g_received = 0;
static_assert(std::atomic<int>::is_always_lock_free);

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
    for (const int signal : Watched) {
        sigaction(signal, &action, nullptr);
    }
}

std::string_view Received() {
    const int received = g_received.load();
    return received == 0 ? std::string_view() : Names[received - 1];
}

}  // namespace Platform::StopSignal
