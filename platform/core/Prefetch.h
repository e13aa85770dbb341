#pragma once

#include <cstddef>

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

/// Asks for every cache line that `object` covers, wherever in a line it starts.
template <typename T>
[[gnu::always_inline]] inline void PrefetchWhole(const T& object) {
    const auto* bytes = reinterpret_cast<const char*>(&object);
    for (size_t offset = 0; offset < sizeof(T); offset += CacheLine) {
        __builtin_prefetch(bytes + offset);
    }
    __builtin_prefetch(bytes + sizeof(T) - 1);
}

/// Asks for every cache line of a contiguous container's elements; for none, nothing.
template <typename Elements>
[[gnu::always_inline]] inline void PrefetchElements(const Elements& elements) {
    if (!elements.empty()) {
        const auto* first = reinterpret_cast<const char*>(elements.data());
        const auto* last = reinterpret_cast<const char*>(elements.data() + elements.size()) - 1;
        for (const char* line = first; line < last; line += CacheLine) {
            Prefetch(line);
        }
        Prefetch(last);
    }
}

}  // namespace Platform
