// Replaces the global allocation functions, so that every allocation of the program is counted
// in the memory account by what the C library really sets aside for it. An allocation that would
// take the account past its ceiling fails as one that the system refuses, naming what was being
// made, so that no single step can run away between two checks of the budget.

#include <malloc.h>

#include <cstdlib>
#include <new>

#include "platform/core/MemoryAccount.h"

namespace {

namespace Memory = Platform::Memory;

void* Counted(void* block) noexcept {
    if (block) [[likely]] {
        Memory::Charge(malloc_usable_size(block));
    }
    return block;
}

void* Take(size_t size) noexcept {
    if (!Memory::Allows(size, Memory::AllocationCeiling())) [[unlikely]] {
        return nullptr;
    }
    return Counted(std::malloc(size != 0 ? size : 1));
}

void* TakeAligned(size_t size, std::align_val_t alignment) noexcept {
    if (!Memory::Allows(size, Memory::AllocationCeiling())) [[unlikely]] {
        return nullptr;
    }
    const auto align = static_cast<size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const size_t rounded = (size + align - 1) / align * align;
    return Counted(std::aligned_alloc(align, rounded != 0 ? rounded : align));
}

[[noreturn]] void Refuse(size_t size) {
    Memory::NoteFailure(size);
    throw std::bad_alloc();
}

void Give(void* block) noexcept {
    if (block) {
        Memory::Release(malloc_usable_size(block));
        std::free(block);
    }
}

}  // namespace

void* operator new(size_t size) {
    if (void* block = Take(size)) [[likely]] {
        return block;
    }
    Refuse(size);
}

void* operator new[](size_t size) {
    if (void* block = Take(size)) [[likely]] {
        return block;
    }
    Refuse(size);
}

void* operator new(size_t size, std::align_val_t alignment) {
    if (void* block = TakeAligned(size, alignment)) [[likely]] {
        return block;
    }
    Refuse(size);
}

void* operator new[](size_t size, std::align_val_t alignment) {
    if (void* block = TakeAligned(size, alignment)) [[likely]] {
        return block;
    }
    Refuse(size);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return Take(size);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return Take(size);
}

void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return TakeAligned(size, alignment);
}

void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return TakeAligned(size, alignment);
}

void operator delete(void* block) noexcept {
    Give(block);
}

void operator delete[](void* block) noexcept {
    Give(block);
}

void operator delete(void* block, size_t) noexcept {
    Give(block);
}

void operator delete[](void* block, size_t) noexcept {
    Give(block);
}

void operator delete(void* block, std::align_val_t) noexcept {
    Give(block);
}

void operator delete[](void* block, std::align_val_t) noexcept {
    Give(block);
}

void operator delete(void* block, size_t, std::align_val_t) noexcept {
    Give(block);
}

void operator delete[](void* block, size_t, std::align_val_t) noexcept {
    Give(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept {
    Give(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Give(block);
}

void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    Give(block);
}

void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    Give(block);
}
