#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Bound.h"
#include "platform/core/Errors.h"

/// One account of the memory that the program holds: what its own allocations take (the game's
/// program replaces the global `operator new` family to count them), the entity store's rows, the
/// Lua states and the C libraries' buffers that are counted where they are handed over. Whatever
/// a level makes the game hold is held in one of those, so an input that no one has thought of is
/// counted too. Counting is safe from any thread.
///
/// The account is checked at safe points (after a file is read and parsed, whenever the battle
/// makes units, in every script allocation, once a frame): past its budget the load fails or the
/// battle stops, with a line naming what was being made. Between two checks an allocation that
/// would take the account past a harder ceiling fails at once as `std::bad_alloc`, which the
/// battle treats the same way, so that no step can take the process far past the budget.
namespace Platform::Memory {

inline constexpr size_t MiB = size_t{1} << 20;

/// What a level may make the game hold, far above the largest of the shipped levels and the crowd
/// benchmarks, and low enough that the process, with its code and the drivers' copies, stays
/// within 1 GB.
inline constexpr size_t Budget = 512 * MiB;

/// Beyond this an allocation fails outright, even between two checks.
inline constexpr size_t Ceiling = 768 * MiB;

/// The budget as the report gives it, with the most that the account held.
extern Bound Held;

namespace Detail {
// Plain atomics rather than the bound's own, since allocations come before any constructor runs.
inline constinit std::atomic<size_t> Count{0};
inline constinit std::atomic<size_t> Peak{0};
}  // namespace Detail

/// Notes `bytes` taken or given back.
inline void Charge(size_t bytes) noexcept {
    const size_t now = Detail::Count.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    size_t peak = Detail::Peak.load(std::memory_order_relaxed);
    // A plain store could let a thread that read an older peak lower it.
    while (now > peak)
        [[unlikely]] {
            if (Detail::Peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
                break;
            }
        }
}
inline void Release(size_t bytes) noexcept {
    Detail::Count.fetch_sub(bytes, std::memory_order_relaxed);
}

/// What the account holds now.
inline size_t InUse() noexcept {
    return Detail::Count.load(std::memory_order_relaxed);
}

/// Whether taking `more` bytes keeps within `limit`.
inline bool Allows(size_t more, size_t limit = Budget) noexcept {
    const size_t used = InUse();
    return used <= limit && more <= limit - used;
}

/// Names what is being made while it lives, for the line that says why memory ran out: "while
/// reading Bundles/Levels/A/Unit.json". The text must outlive the label.
/// Labels nest; the innermost names the work. One stack a thread.
class [[nodiscard]] Making {
public:
    explicit Making(std::string_view what) noexcept;
    ~Making();
    Making(const Making&) = delete;
    Making& operator=(const Making&) = delete;

    /// The innermost label of this thread, or empty.
    static std::string_view Current() noexcept;

private:
    std::string_view m_what;
    const Making* m_outer;
};

/// The account went past its budget, or an allocation failed: `what()` is the whole line.
class OutOfMemoryError : public Error {
public:
    using Error::Error;
};

/// The line for a refusal while making `what` (empty when nothing was labelled): the level's, when
/// the account is past its budget or the failed allocation would have taken it there, else the
/// system's.
std::string RefusalText(std::string_view what);

/// Hands the account's peak to `Held`, for the report.
void NotePeak() noexcept;

/// Notes the account's peak, and throws OutOfMemoryError, naming the innermost label, when it is
/// past the budget.
void Check();

/// Notes what was being made when an allocation of `asked` more bytes failed, and whether that
/// would have taken the account past its budget or the system gave no more, without allocating;
/// the first failure since `ClearFailure` is kept. Called by the allocation functions before they
/// throw.
void NoteFailure(size_t asked = 0) noexcept;

/// Whether the account is past its budget, or the first failed allocation would have taken it
/// there; when neither, a failure was the system's.
bool PastBudget() noexcept;

/// What was being made at the first failed allocation, or empty; whether one failed at all.
std::string_view FailedWhileMaking() noexcept;
bool AllocationFailed() noexcept;
void ClearFailure() noexcept;

}  // namespace Platform::Memory
