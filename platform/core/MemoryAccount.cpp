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
    if (InUse() <= Budget) {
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

void NoteFailure() noexcept {
    bool expected = false;
    if (!Failed.compare_exchange_strong(expected, true)) {
        return;
    }
    const std::string_view what = Making::Current();
    const size_t length = std::min(what.size(), FailureWhat.size() - 1);
    std::memcpy(FailureWhat.data(), what.data(), length);
    FailureWhat[length] = '\0';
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
