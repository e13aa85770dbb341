/*
 * Finds a source file by its relative path in a list of root folders, where an earlier root hides
 * the same path in a later one. The constructor opens the roots once, and reads then go through
 * those open folders. A missing file or a folder of that name passes the search on to the next
 * root, while a file that is too large, unreadable or reached by a link out of its root ends it
 * with an error.
 */
#include "tools/baker/SourceRoots.h"

#include <fmt/format.h>

#include <cstring>

#include "platform/core/Errors.h"

namespace Baker {

namespace Files = Platform::Files;

SourceRoots::SourceRoots(Files::Path first, std::vector<Files::Path> then, int firstDescriptor)
    : m_roots(std::move(then)) {
    // The first root goes to the front, since the order of this list is the order of the search.
    m_roots.insert(m_roots.begin(), std::move(first));
    for (const Files::Path& root : m_roots) {
        try {
            // The descriptor belongs to the first root alone, and `m_folders` is empty only on
            // that pass.
            const bool handed = firstDescriptor >= 0 && m_folders.empty();
            m_folders.push_back(handed
                                    ? Files::Folder::Adopt(Files::Descriptor(firstDescriptor), root)
                                    : Files::Folder::Open(root));
        } catch (const Platform::IoError&) {
            // An empty folder holds the place of a root that cannot be opened. Read pairs the two
            // lists by index, so without it each later root would be searched in the wrong folder.
            m_folders.emplace_back();
        }
    }
}

SourceRoots::File SourceRoots::Read(const Files::Path& relative, uint64_t largest) const {
    // The check is made on the normalized path, so "a/../b.json" counts as "b.json", while
    // "../b.json" is refused.
    const std::string place = relative.lexically_normal().generic_string();
    if (relative.is_absolute() || !Files::IsSafeRelativePath(place)) {
        throw Platform::ArgumentError(
            fmt::format("{} lies outside the source roots", relative.generic_string()));
    }
    for (size_t i = 0; i < m_roots.size(); ++i) {
        const Files::Path& root = m_roots[i];
        Files::Folder::Found found = m_folders[i].Find(place);
        switch (found.What) {
            case Files::Folder::Entry::File: {
                // Its size as the open file gives it, before a byte of it is read.
                if (const uint64_t size = found.File.Size(); size > largest) {
                    throw Platform::FormatError(
                        fmt::format("{} is {} bytes, but a file that the baker reads is at most "
                                    "{} MiB",
                                    place, size, largest >> 20));
                }
                Files::Path file = root / place;
                // The bound goes along to the read as well, because a file can grow after its size
                // was taken.
                std::string bytes = found.File.ReadWhole(file, largest);
                return {.Place = std::move(file), .Bytes = std::move(bytes)};
            }
            case Files::Folder::Entry::LeadsOut:
                throw Platform::ArgumentError(
                    fmt::format("{} leads out of {} through a link", place, root.string()));
            case Files::Folder::Entry::Unreadable:
                throw Platform::IoError(fmt::format("Cannot read {}: {}", (root / place).string(),
                                                    std::strerror(found.Error)));
            case Files::Folder::Entry::Other:
                // A folder is no file here, and the next root may have one; a pipe or a device
                // is refused, as a file that the pack's maker meant but that cannot be read.
                if (!found.File.IsFolder()) {
                    throw Platform::IoError(fmt::format("Cannot read {}: it is not a regular file",
                                                        (root / place).string()));
                }
                break;
            case Files::Folder::Entry::Missing: break;
        }
    }
    std::string searched;
    for (const Files::Path& root : m_roots) {
        searched += (searched.empty() ? "" : ", ") + root.string();
    }
    throw Platform::IoError(fmt::format("{} is in none of {}", place, searched));
}

// The path is taken as it is given, not normalized as in Read; Job::InFirstRoot does that
// beforehand. A folder or a link that leads out gives false here rather than an error.
bool SourceRoots::FirstHolds(const Files::Path& relative) const {
    return !m_folders.empty() && Files::IsSafeRelativePath(relative.generic_string()) &&
           m_folders.front().Look(relative.generic_string()) == Files::Folder::Entry::File;
}

}  // namespace Baker
