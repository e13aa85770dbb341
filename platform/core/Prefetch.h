#pragma once

#include <cstddef>
#include <iterator>

namespace Platform {

inline constexpr size_t CacheLine = 64;

/// Asks the processor for the first `lines` cache lines of what `address` points at, so that
/// they arrive while other work goes on. A hint only: it changes nothing that is computed.
/// Inlined by force, since a call would cost more than the hint saves.
template <size_t Lines = 1>
[[gnu::always_inline]] inline void Prefetch(const void* address) {
    const auto* bytes = static_cast<const char*>(address);
    for (size_t line = 0; line < Lines; ++line) {
        __builtin_prefetch(bytes + line * CacheLine);
    }
}

/// Asks for every cache line that the `size` bytes from `first` cover, wherever in a line they
/// start; for none, nothing.
[[gnu::always_inline]] inline void PrefetchBytes(const void* first, size_t size) {
    if (size == 0) {
        return;
    }
    const auto* bytes = static_cast<const char*>(first);
    for (size_t offset = 0; offset < size; offset += CacheLine) {
        __builtin_prefetch(bytes + offset);
    }
    __builtin_prefetch(bytes + size - 1);
}

/// Asks for every cache line that `object` covers.
template <typename T>
[[gnu::always_inline]] inline void PrefetchWhole(const T& object) {
    PrefetchBytes(&object, sizeof(T));
}

/// Asks for every cache line of a contiguous container's elements.
template <typename Elements>
[[gnu::always_inline]] inline void PrefetchElements(const Elements& elements) {
    PrefetchBytes(std::data(elements), std::size(elements) * sizeof(*std::data(elements)));
}

}  // namespace Platform
