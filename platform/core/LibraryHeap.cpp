#include "platform/core/LibraryHeap.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/MemoryAccount.h"

namespace Platform::Memory {

LibraryHeap::~LibraryHeap() {
    // A library that leaks hands its blocks to no one; they stay counted, as they stay held.
}

bool LibraryHeap::Allows(size_t more) noexcept {
    // Past its own limit it is the file that asks too much, which its decoder says; past the
    // ceiling it is the level, as for any other allocation.
    if (m_held > m_limit || more > m_limit - m_held) {
        m_refused = true;
        return false;
    }
    if (!Memory::Allows(more, AllocationCeiling())) {
        NoteFailure(more);
        return false;
    }
    return true;
}

void LibraryHeap::Note(void* block) noexcept {
    const size_t size = malloc_usable_size(block);
    Charge(size);
    m_held += size;
    m_peak = std::max(m_peak, m_held);
}

void* LibraryHeap::Take(size_t size) noexcept {
    if (!Allows(size)) {
        return nullptr;
    }
    void* block = std::malloc(size != 0 ? size : 1);
    if (block) {
        Note(block);
    } else {
        // Refused by the system within the bounds: the run ends for it as for the ceiling.
        NoteFailure(size);
    }
    return block;
}

void* LibraryHeap::Resize(void* block, size_t size) noexcept {
    if (!block) {
        return Take(size);
    }
    const size_t old = malloc_usable_size(block);
    if (size > old && !Allows(size - old)) {
        return nullptr;
    }
    void* moved = std::realloc(block, size != 0 ? size : 1);
    if (moved) {
        Release(old);
        m_held -= old;
        Note(moved);
    } else {
        NoteFailure(size > old ? size - old : 0);
    }
    return moved;
}

void LibraryHeap::Give(void* block) noexcept {
    if (block) {
        const size_t size = malloc_usable_size(block);
        Release(size);
        m_held -= size;
        std::free(block);
    }
}

}  // namespace Platform::Memory
