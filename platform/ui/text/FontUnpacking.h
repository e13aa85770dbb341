#pragma once

#include <cstddef>

#include "platform/core/LibraryHeap.h"

namespace Platform::Ui {

/// Routes what FreeType's unpacking of a WOFF2 font allocates into a heap of the account. FreeType
/// takes its own memory through the allocator that it is given, but hands the Brotli decoder that
/// unpacks such a font none, which would then take its window, up to 16 MiB, and its tables from
/// the C library unseen. While one lives, unpacking on its thread takes memory from its heap and
/// fails where the heap refuses. Lives while a face is opened, on the thread that opens it.
class FontUnpacking {
public:
    /// What one unpacking may take: the decoder's largest window and its largest tables.
    static constexpr size_t LargestBytes = 24 << 20;

    FontUnpacking() noexcept;
    ~FontUnpacking();
    FontUnpacking(const FontUnpacking&) = delete;
    FontUnpacking& operator=(const FontUnpacking&) = delete;

    /// The heap of the innermost one that lives on this thread, or none.
    static Memory::LibraryHeap* Current() noexcept;

    /// Whether an unpacking wanted more than LargestBytes, and the most that one held at once.
    bool Refused() const noexcept { return m_heap.Refused(); }
    size_t Peak() const noexcept { return m_heap.Peak(); }

private:
    Memory::LibraryHeap m_heap{LargestBytes};
    FontUnpacking* m_outer;
};

}  // namespace Platform::Ui
