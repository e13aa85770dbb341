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

/// What is kept aside for the end of a run, when memory has run out: its report and the account of
/// its errors are made from it.
inline constexpr size_t Reserve = 16 * MiB;

/// What the whole process may hold in memory as the system counts it (its resident pages: code,
/// drivers, and the heap's free pieces that the C library keeps besides the account), a margin
/// below 1 GB for what a frame may add between two looks at it.
inline constexpr size_t ResidentCeiling = 960 * MiB;

/// The budget as the report gives it, with the most that the account held.
extern Bound Held;

namespace Detail {
// Plain atomics rather than the bound's own, since allocations come before any constructor runs.
inline constinit std::atomic<size_t> Count{0};
inline constinit std::atomic<size_t> Peak{0};
/// How far allocations may go past the ceiling, once the reserve is given up.
inline constinit std::atomic<size_t> CeilingLift{0};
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

/// The ceiling that an allocation is held to now: higher by the reserve once it is given up.
inline size_t AllocationCeiling() noexcept {
    return Ceiling + Detail::CeilingLift.load(std::memory_order_relaxed);
}

/// Sets the reserve aside, as address space that holds no memory until it is given up; once is
/// enough. Without it, a process whose memory the system has run out of could not even say so.
void SetAsideTheReserve() noexcept;

/// Gives the reserve back to the system and lets allocations go that much past the ceiling, so
/// that what a run owes at its end can be made once an allocation has failed, whether the system
/// or the ceiling refused it. For the end of a run only: nothing takes the reserve back.
void GiveUpTheReserve() noexcept;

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

/// Notes the account's peak, watches the resident memory, and throws OutOfMemoryError, naming the
/// innermost label, when either is past its bound.
void Check();

/// Notes what was being made when an allocation of `asked` more bytes failed, and whether that
/// would have taken the account past its budget or the system gave no more, without allocating;
/// the first failure since `ClearFailure` is kept. Called by the allocation functions before they
/// throw.
void NoteFailure(size_t asked = 0) noexcept;

/// Whether the account is past its budget, or the first failed allocation would have taken it
/// there; when neither, a failure was the system's.
bool PastBudget() noexcept;

/// The process's resident memory in bytes, as the system counts it now; 0 where it does not say.
/// A read of one small file that is kept open, cheap enough for every frame.
size_t Resident() noexcept;

/// Gives the heap's free memory back to the system once the account has fallen far below its
/// height since the last time: the C library keeps what is freed in the middle of its heap, so a
/// level that makes and drops much would otherwise leave the process holding its old height.
/// Cheap while the account has not fallen, so call it wherever much may just have been freed.
void GiveBackIfFallen() noexcept;

/// Looks at the resident memory (after a file is read, once a frame): near the ceiling the heap's
/// free memory goes back to the system first, and past `ceiling` even so, the account counts as
/// past its budget from then on, so that the load or the battle stops with the budget's line.
void WatchResident(size_t ceiling = ResidentCeiling) noexcept;

/// Whether the resident memory has been found past its ceiling.
bool ResidentPastCeiling() noexcept;

/// What was being made at the first failed allocation, or empty; whether one failed at all.
std::string_view FailedWhileMaking() noexcept;
bool AllocationFailed() noexcept;
/// Forgets the failure, and the resident memory's, for a step that starts afresh.
void ClearFailure() noexcept;

}  // namespace Platform::Memory
