#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Folder.h"

namespace Baker {

/// The folders whose files a bake reads, in the order they are searched. Each is held open from the
/// start, so that a file below one is opened once, from it, and never through a link that leads
/// out of it: what the baker reads of a pack is of the pack, whatever is swapped in meanwhile.
class SourceRoots {
public:
    /// `first`, then each of `then`. With a `firstDescriptor` of 0 or more, `first` is the folder
    /// that this open descriptor holds, taken over, and `first` only names it: a folder that the
    /// game opened once and handed over is read as the game reads it, never opened again by name.
    SourceRoots(Platform::Files::Path first, std::vector<Platform::Files::Path> then,
                int firstDescriptor = -1);

    struct File {
        /// Where it was found, for the build to know when to bake again.
        Platform::Files::Path Place;
        std::string Bytes;
    };

    /// The file at `relative` in the first root that has one. Throws an ArgumentError for a name
    /// that is absolute or leads out of the roots, by its own segments or by a link; an IoError
    /// when no root has such a file; and a FormatError when it has more than `largest` bytes.
    File Read(const Platform::Files::Path& relative, uint64_t largest) const;

    /// Whether the first root has a file at `relative`.
    bool FirstHolds(const Platform::Files::Path& relative) const;

private:
    std::vector<Platform::Files::Path> m_roots;
    /// Beside each root; one that could not be opened holds nothing.
    std::vector<Platform::Files::Folder> m_folders;
};

}  // namespace Baker
