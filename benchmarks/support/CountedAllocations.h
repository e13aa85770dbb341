#pragma once

// Replaces the global allocation functions of a benchmark program, so that it can count what the
// measured code allocates. Include it in one source file of the program only.

#include <cstdint>
#include <cstdlib>
#include <new>

namespace Benchmarks {

/// Every allocation of the program so far.
inline int64_t AllocationCount = 0;

}  // namespace Benchmarks

[[gnu::noinline]] void* operator new(size_t size) {
    ++Benchmarks::AllocationCount;
    if (void* memory = std::malloc(size != 0 ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}
