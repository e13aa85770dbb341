#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Descriptor.h"
#include "platform/core/Files.h"

namespace Platform::Files {

/// Deeper than any tree of assets; a bound all the same, as a walk holds every folder that it
/// entered open, one descriptor each.
inline constexpr int MostFolderDepth = 128;

/// How far a listing goes. A folder that someone else filled may be as deep or as full as they
/// like, so a listing past one of these ends with a line, keeping what it found.
struct ListingBounds {
    /// Folders below the one listed; what lies deeper is left out, with a line.
    int Depth = MostFolderDepth;
    /// Names met on the way, of every kind: files, folders, links and the rest.
    size_t Entries = 100'000;
    /// The names kept, added up.
    size_t NameBytes = size_t{32} << 20;
    /// Asked every so often; once it answers true, the listing ends there.
    std::function<bool()> Stop;
};

/// What a listing found, and what it passed over and why.
struct Listing {
    /// Every regular file below the folder listed, relative to it, sorted; links within are
    /// followed to a file, not to a folder.
    std::vector<std::string> Files;
    /// The links below it that lead out of the folder that was opened, relative and sorted: they
    /// are not used, and whoever lists them says so.
    std::vector<std::string> LeadingOut;
    /// A line for each place that could not be listed, and for a bound that was reached; a few
    /// of each, then one that counts the rest.
    std::vector<std::string> Lines;
    /// Whether every entry was looked at: false when a bound of entries ended it or it was
    /// stopped.
    bool Whole = true;
};

/// A folder held open, and the files below it as they are reached from it. No place below it
/// leads out of it, whether through "..", an absolute name or a link at any step; a link that
/// stays within is followed. A folder that someone else may change (a level pack, say) is read
/// through one: a file is opened once, and what is checked of it is what is read, and renaming or
/// replacing the folder itself after it was opened changes nothing for it. Lives as long as its
/// owner keeps it; moving it keeps the same open folder.
class Folder {
public:
    /// What lies at a place below the folder.
    enum class Entry {
        /// A regular file, or a link to one that stays within the folder.
        File,
        /// A folder, a pipe, a device or a socket.
        Other,
        /// Nothing, or a link that leads nowhere or round in a loop.
        Missing,
        /// A link or a ".." that would leave the folder on the way, an absolute name, or one that
        /// holds a nul, which the system would cut short.
        LeadsOut,
        /// There, but the system refuses it; `Found::Error` says why.
        Unreadable,
    };

    /// What `Find` came upon. `File` is open for reading when `What` is File or Other.
    struct Found {
        Entry What = Entry::Missing;
        Descriptor File;
        int Error = 0;
    };

    /// A folder that holds nothing: every place below it is Missing.
    Folder() = default;

    /// Opens the folder at `path`, links in the path followed: that path is the caller's own.
    /// Throws an IoError naming it when it is no folder that can be opened.
    static Folder Open(const Path& path);
    /// The folder that `folder` holds open, such as one handed over by the process that started
    /// this one, said to be `where` in what is said about it. Throws an IoError naming `where`
    /// when it holds no folder.
    static Folder Adopt(Descriptor folder, const Path& where);

    /// The path that it was opened by, for what is said about it.
    const Path& Where() const { return m_where; }
    bool IsOpen() const { return static_cast<bool>(m_folder); }
    /// The open folder, for a caller in this layer that makes files in it.
    int Handle() const { return m_folder.Get(); }

    /// Opens what lies at `relative` for reading, once.
    Found Find(std::string_view relative) const;
    /// What lies at `relative`, without opening it for reading.
    Entry Look(std::string_view relative) const;

    /// The regular file at `relative`, as Files::Read reads one, its errors naming `Where() /
    /// relative`: an IoError when it is missing, not a regular file, refused or leads out, and a
    /// TooLargeError when it has more than `largest` bytes.
    std::string Read(std::string_view relative, uint64_t largest = LargestFile) const;

    /// The files below the folder `relative` (the folder itself when empty), relative to it,
    /// within `bounds`. Nothing when there is no such folder. Each folder below is opened from
    /// the one above it, never again by its name, and one that cannot be is a line, not the end.
    Listing List(std::string_view relative = {}, const ListingBounds& bounds = {}) const;

    /// Whether the kernel may resolve a place in one call where it can (the default); when not,
    /// every step is taken here, as on a kernel that cannot. Tests try both.
    static void SetKernelResolution(bool allowed);

private:
    enum class Mode { Look, Read };

    Found Resolve(std::string_view relative, Mode mode) const;
    Found ResolveByKernel(std::string_view relative, Mode mode, bool& settled) const;
    Found ResolveStepByStep(std::string_view relative, Mode mode) const;
    /// What an absolute link names below this folder, or false when it names a place outside.
    bool BelowThis(std::string_view target, std::vector<std::string>& rest) const;
    Path m_where;
    /// Where the folder really was when it was opened, with every link followed: what an absolute
    /// link to a place within it starts with.
    std::vector<Path> m_names;
    Descriptor m_folder;
};

}  // namespace Platform::Files
