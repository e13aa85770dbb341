#pragma once

#include <cstddef>

namespace Platform::Memory {

/// The memory that one instance of a C library takes through its own allocation hooks (a picture
/// or font decoder): counted in the account as the program's own allocations are, and refused past
/// a limit of its own or the account's ceiling, as the system would refuse it, so that the library
/// fails with its own error rather than taking what the account never sees. Lives at least as long
/// as the library instance that it serves; any thread may use it, one at a time.
class LibraryHeap {
public:
    /// `limit` is in bytes, as the C library sets them aside.
    explicit LibraryHeap(size_t limit) noexcept : m_limit(limit) {}
    ~LibraryHeap();
    LibraryHeap(const LibraryHeap&) = delete;
    LibraryHeap& operator=(const LibraryHeap&) = delete;

    /// As malloc, realloc and free. A null block is taken anew; a size of 0 gives a block of 1.
    void* Take(size_t size) noexcept;
    void* Resize(void* block, size_t size) noexcept;
    void Give(void* block) noexcept;

    size_t Limit() const noexcept { return m_limit; }
    /// Whether some block was refused because of the limit, which tells a file that wants too
    /// much from one that is broken when the library gives one error for both.
    bool Refused() const noexcept { return m_refused; }
    /// What is held now, and the most held at once.
    size_t Held() const noexcept { return m_held; }
    size_t Peak() const noexcept { return m_peak; }

private:
    bool Allows(size_t more) noexcept;
    void Note(void* block) noexcept;

    size_t m_limit;
    size_t m_held = 0;
    size_t m_peak = 0;
    bool m_refused = false;
};

}  // namespace Platform::Memory
