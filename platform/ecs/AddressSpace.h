#pragma once

#include <cstddef>

namespace Platform::Ecs {

/// A stretch of address space that reads as zeros and takes memory only where it is written.
class AddressSpace {
public:
    /// Throws std::bad_alloc when the system has no room for it.
    explicit AddressSpace(size_t size);
    ~AddressSpace();
    AddressSpace(const AddressSpace&) = delete;
    AddressSpace& operator=(const AddressSpace&) = delete;

    std::byte* Data() const { return m_start; }

    /// Asks the system to back an array that starts at `from`, and all it may grow into up to
    /// `reach` bytes, with large pages, moving its first `used` bytes at once. Tables read at
    /// random then need far fewer address translations. Only worth it for large arrays: a large
    /// page takes its memory whole.
    void UseLargePages(std::byte* from, size_t reach, size_t used) const;

private:
    std::byte* m_start;
    size_t m_size;
};

}  // namespace Platform::Ecs
