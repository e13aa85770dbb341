#include "platform/core/MemoryAccount.h"

#include <fmt/format.h>

#include <fcntl.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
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

/// A fall of the account by this much since the heap was last trimmed gives the memory back.
constexpr size_t FallWorthGivingBack = 64 * MiB;

/// Nearer the ceiling than this, the heap is trimmed before the resident memory is judged.
constexpr size_t TrimMargin = 128 * MiB;

/// The account's height since the heap was last trimmed.
constinit std::atomic<size_t> HeightSinceTrim{0};
/// How much more the process held than the account just after the heap was last trimmed: code,
/// drivers and the libraries' own, which no trim gives back.
constinit std::atomic<size_t> UnseenAfterTrim{0};
/// The address sanitizer shadows every byte and keeps what is freed in quarantine, so under it the
/// resident figure is no measure of what the process holds, and only the account is watched.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool ResidentIsWatched = false;
#else
constexpr bool ResidentIsWatched = true;
#endif
constinit std::atomic<bool> PastResidentCeiling{false};

/// Mapped with no access, so that it takes address space, which a limit on it counts, and no page.
constinit std::atomic<void*> ReserveMapping{nullptr};

void GiveBack() noexcept {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    HeightSinceTrim.store(InUse(), std::memory_order_relaxed);
}

/// What the process holds beyond the account.
size_t Unseen(size_t resident) noexcept {
    return resident - std::min(resident, InUse());
}

}  // namespace

Bound Held{"memory", Budget, "bytes"};

size_t Resident() noexcept {
#if defined(__linux__)
    // Opened once and kept, so that each look is one read.
    static const int statm = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    static const long pageSize = sysconf(_SC_PAGESIZE);
    std::array<char, 128> text{};
    const ssize_t length = statm >= 0 ? pread(statm, text.data(), text.size() - 1, 0) : -1;
    if (length <= 0 || pageSize <= 0) {
        return 0;
    }
    // The size of the address space, then the pages resident.
    const char* end = text.data() + length;
    const char* second = std::find(static_cast<const char*>(text.data()), end, ' ');
    size_t pages = 0;
    if (second == end || std::from_chars(second + 1, end, pages).ec != std::errc()) {
        return 0;
    }
    return pages * static_cast<size_t>(pageSize);
#else
    return 0;
#endif
}

void SetAsideTheReserve() noexcept {
    if (ReserveMapping.load() || Detail::CeilingLift.load() != 0) {
        return;
    }
    void* mapping =
        mmap(nullptr, Reserve, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapping != MAP_FAILED) {
        ReserveMapping.store(mapping);
    }
}

void GiveUpTheReserve() noexcept {
    if (void* mapping = ReserveMapping.exchange(nullptr)) {
        munmap(mapping, Reserve);
    }
    Detail::CeilingLift.store(Reserve, std::memory_order_relaxed);
}

void GiveBackIfFallen() noexcept {
    const size_t now = InUse();
    size_t height = HeightSinceTrim.load(std::memory_order_relaxed);
    while (now > height &&
           !HeightSinceTrim.compare_exchange_weak(height, now, std::memory_order_relaxed)) {
    }
    if (height > now && height - now >= FallWorthGivingBack) [[unlikely]] {
        GiveBack();
    }
}

void WatchResident(size_t ceiling) noexcept {
    GiveBackIfFallen();
    size_t resident = Resident();
    // The heap's free pieces are what grows beside the account; what a trim leaves is not, and is
    // not trimmed again until more has come.
    const bool grown =
        Unseen(resident) > UnseenAfterTrim.load(std::memory_order_relaxed) + FallWorthGivingBack;
    if (grown || resident + TrimMargin > ceiling) [[unlikely]] {
        GiveBack();
        resident = Resident();
        UnseenAfterTrim.store(Unseen(resident), std::memory_order_relaxed);
    }
    if (ResidentIsWatched && resident > ceiling) [[unlikely]] {
        PastResidentCeiling.store(true, std::memory_order_relaxed);
    }
}

bool ResidentPastCeiling() noexcept {
    return PastResidentCeiling.load(std::memory_order_relaxed);
}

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
    WatchResident();
    if (InUse() > Budget || ResidentPastCeiling()) {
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
    return InUse() > Budget || ResidentPastCeiling() ||
           (AllocationFailed() && FailedPastBudget.load());
}

std::string_view FailedWhileMaking() noexcept {
    return Failed.load() ? std::string_view(FailureWhat.data()) : std::string_view{};
}

bool AllocationFailed() noexcept {
    return Failed.load();
}

void ClearFailure() noexcept {
    Failed.store(false);
    // Judged afresh at the next look, once what the failed step held has gone.
    PastResidentCeiling.store(false, std::memory_order_relaxed);
}

}  // namespace Platform::Memory
