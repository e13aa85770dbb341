#include "platform/ecs/AddressSpace.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

#include "platform/core/MemoryAccount.h"

namespace Platform::Ecs {
namespace {

constexpr uintptr_t LargePage = uintptr_t{2} << 20;

// Older C libraries lack the name; the kernels that do not know the request refuse it.
#ifndef MADV_COLLAPSE
constexpr int MADV_COLLAPSE = 25;
#endif

uintptr_t Down(uintptr_t address) {
    return address & ~(LargePage - 1);
}

uintptr_t Up(uintptr_t address) {
    return Down(address + LargePage - 1);
}

}  // namespace

AddressSpace::AddressSpace(size_t size) : m_size(size) {
    void* start = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (start == MAP_FAILED) {
        Platform::Memory::NoteFailure();
        throw std::bad_alloc();
    }
    m_start = static_cast<std::byte*>(start);
}

AddressSpace::~AddressSpace() {
    munmap(m_start, m_size);
}

void AddressSpace::UseLargePages(std::byte* from, size_t reach, size_t used) const {
    // Only whole large pages inside the mapping can be had. This is advice: a refusal leaves
    // small pages, which work the same.
    const auto first = reinterpret_cast<uintptr_t>(m_start);
    const uintptr_t last = first + m_size;
    const auto begin = std::max(first, Down(reinterpret_cast<uintptr_t>(from)));
    const uintptr_t end = std::min(last, Up(reinterpret_cast<uintptr_t>(from) + reach));
    const uintptr_t usedEnd = std::min(end, Up(reinterpret_cast<uintptr_t>(from) + used));
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    if (usedEnd > begin) {
        madvise(reinterpret_cast<void*>(begin), usedEnd - begin, MADV_COLLAPSE);
    }
}

}  // namespace Platform::Ecs
