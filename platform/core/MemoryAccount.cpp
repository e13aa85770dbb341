#include "platform/core/MemoryAccount.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace Platform::Memory {
namespace {

thread_local const Making* Innermost = nullptr;

// Written when an allocation has just failed, so nothing here may allocate.
constinit std::array<char, 512> FailureWhat{};
constinit std::atomic<bool> Failed{false};
// Whether the failed allocation asked for more than the budget left. By the time the line is
// written the failed step has unwound and given back what it held, so the account alone cannot
// tell the level's excess from the system's refusal.
constinit std::atomic<bool> FailedPastBudget{false};

}  // namespace

Bound Held{"memory", Budget, "bytes"};

Making::Making(std::string_view what) noexcept : m_what(what), m_outer(Innermost) {
    Innermost = this;
}

Making::~Making() {
    Innermost = m_outer;
}

std::string_view Making::Current() noexcept {
    return Innermost ? Innermost->m_what : std::string_view{};
}

std::string RefusalText(std::string_view what) {
    // Within the budget, it is the system that had no more to give: a limit of the process.
    if (!PastBudget()) {
        return fmt::format("The game could not get the memory that it asked for{}{}.",
                           what.empty() ? "" : ", ", what);
    }
    if (what.empty()) {
        return fmt::format("The level needs more than the {} of memory that it may hold.",
                           Held.FigureText());
    }
    return fmt::format("The level needs more than the {} of memory that it may hold, {}.",
                       Held.FigureText(), what);
}

void NotePeak() noexcept {
    Held.Use(Detail::Peak.load(std::memory_order_relaxed));
}

void Check() {
    NotePeak();
    if (InUse() > Budget) {
        throw OutOfMemoryError(RefusalText(Making::Current()));
    }
}

void NoteFailure(size_t asked) noexcept {
    bool expected = false;
    if (!Failed.compare_exchange_strong(expected, true)) {
        return;
    }
    FailedPastBudget.store(!Allows(asked));
    const std::string_view what = Making::Current();
    const size_t length = std::min(what.size(), FailureWhat.size() - 1);
    if (length > 0) {
        std::memcpy(FailureWhat.data(), what.data(), length);
    }
    FailureWhat[length] = '\0';
}

bool PastBudget() noexcept {
    return InUse() > Budget || (AllocationFailed() && FailedPastBudget.load());
}

std::string_view FailedWhileMaking() noexcept {
    return Failed.load() ? std::string_view(FailureWhat.data()) : std::string_view{};
}

bool AllocationFailed() noexcept {
    return Failed.load();
}

void ClearFailure() noexcept {
    Failed.store(false);
}

}  // namespace Platform::Memory
