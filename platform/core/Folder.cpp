#include "platform/core/Folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <deque>
#include <memory>

#if __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#endif

#include "platform/core/Errors.h"
#include "platform/core/Text.h"

namespace Platform::Files {
namespace {

#ifndef RESOLVE_BENEATH
/// The kernel's argument of a resolving open, for headers too old to declare it.
struct open_how {
    uint64_t flags;
    uint64_t mode;
    uint64_t resolve;
};
constexpr uint64_t RESOLVE_NO_MAGICLINKS = 0x02;
constexpr uint64_t RESOLVE_BENEATH = 0x08;
#endif

#ifndef SYS_openat2
constexpr long SYS_openat2 = 437;  // the same number on every architecture
#endif

/// As many as the kernel follows in one name.
constexpr int MostLinks = 40;
/// How often a name that turns from a link into a file and back is looked at again.
constexpr int MostRetries = 16;
constexpr int MostDepth = MostFolderDepth;
/// The lines of one kind that a listing keeps; the rest are counted.
constexpr size_t MostLinesOfAKind = 8;
/// How many entries a listing reads between two questions whether it should stop.
constexpr size_t EntriesBetweenStops = 1024;

constexpr int ReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

std::atomic<bool> kernelAllowed{true};
std::atomic<bool> kernelHasIt{true};

using Entry = Folder::Entry;
using Found = Folder::Found;

/// The entry for a file just opened.
Found Opened(Descriptor file) {
    struct stat status {};
    if (fstat(file.Get(), &status) != 0) {
        return {.What = Entry::Unreadable, .Error = errno};
    }
    return {.What = S_ISREG(status.st_mode) ? Entry::File : Entry::Other, .File = std::move(file)};
}

/// The entry for an open that failed for another reason than a link.
Found Failed(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: return {.What = Entry::Missing, .Error = error};
        case ENXIO: return {.What = Entry::Other, .Error = error};  // a socket
        default: return {.What = Entry::Unreadable, .Error = error};
    }
}

/// The segments of a name, without the empty ones and ".".
std::deque<std::string> SegmentsOf(std::string_view name) {
    std::deque<std::string> segments;
    for (const std::string_view segment : Text::Split(name, '/')) {
        if (!segment.empty() && segment != ".") {
            segments.emplace_back(segment);
        }
    }
    return segments;
}

/// What the link opened as `link` says.
std::optional<std::string> TargetOf(const Descriptor& link) {
    char target[4096];
    const ssize_t length = readlinkat(link.Get(), "", target, sizeof target);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof target) {
        return std::nullopt;
    }
    return std::string(target, static_cast<size_t>(length));
}

}  // namespace

Folder Folder::Open(const Path& path) {
    Descriptor folder(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder && errno == EACCES) {
        // One that may be passed through but not listed still gives the files that are named.
        folder = Descriptor(open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    if (!folder) {
        throw IoError(
            fmt::format("Cannot open the folder {}: {}", path.string(), std::strerror(errno)));
    }
    Folder opened = Adopt(std::move(folder), path);
    std::error_code error;
    for (const Path& name : {std::filesystem::canonical(path, error),
                             std::filesystem::absolute(path, error).lexically_normal()}) {
        if (!name.empty() && name.is_absolute() && std::ranges::count(opened.m_names, name) == 0) {
            opened.m_names.push_back(name);
        }
    }
    return opened;
}

Folder Folder::Adopt(Descriptor folder, const Path& where) {
    struct stat status {};
    if (!folder || fstat(folder.Get(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        throw IoError(fmt::format("Cannot open the folder {}: {}", where.string(),
                                  std::strerror(folder ? ENOTDIR : EBADF)));
    }
    Folder opened;
    opened.m_where = where;
    // These names only say how an absolute link may name a place within; the place is still
    // reached from the open folder, so a name that has since come to mean another folder is
    // harmless.
    std::error_code error;
    const Path real =
        std::filesystem::read_symlink(fmt::format("/proc/self/fd/{}", folder.Get()), error);
    if (!error && real.is_absolute()) {
        opened.m_names.push_back(real);
    }
    if (const Path named = std::filesystem::absolute(where, error).lexically_normal();
        !error && named != real) {
        opened.m_names.push_back(named);
    }
    opened.m_folder = std::move(folder);
    return opened;
}

Found Folder::Find(std::string_view relative) const {
    return Resolve(relative, Mode::Read);
}

Entry Folder::Look(std::string_view relative) const {
    return Resolve(relative, Mode::Look).What;
}

std::string Folder::Read(std::string_view relative, uint64_t largest) const {
    const Path name = m_where / relative;
    Found found = Find(relative);
    switch (found.What) {
        case Entry::File:
        case Entry::Other: return found.File.ReadWhole(name, largest);
        case Entry::LeadsOut:
            throw IoError(
                fmt::format("Cannot read {}: it leads out of {}", name.string(), m_where.string()));
        case Entry::Missing:
        case Entry::Unreadable:
            throw IoError(fmt::format("Cannot read {}: {}", name.string(),
                                      std::strerror(found.Error ? found.Error : ENOENT)));
    }
    return {};
}

void Folder::SetKernelResolution(bool allowed) {
    kernelAllowed = allowed;
}

Found Folder::Resolve(std::string_view relative, Mode mode) const {
    if (!m_folder) {
        return {.What = Entry::Missing, .Error = ENOENT};
    }
    // The system would end the name at a nul, so that "..\0" would be taken for "..".
    if (relative.starts_with('/') || relative.find('\0') != relative.npos) {
        return {.What = Entry::LeadsOut};
    }
    if (kernelAllowed && kernelHasIt && !relative.empty()) {
        bool settled = false;
        Found found = ResolveByKernel(relative, mode, settled);
        if (settled) {
            return found;
        }
    }
    return ResolveStepByStep(relative, mode);
}

Found Folder::ResolveByKernel(std::string_view relative, Mode mode, bool& settled) const {
    open_how how{};
    how.flags = mode == Mode::Read ? ReadFlags : O_PATH | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const std::string name(relative);
    Descriptor file(
        static_cast<int>(syscall(SYS_openat2, m_folder.Get(), name.c_str(), &how, sizeof how)));
    if (file) {
        settled = true;
        return Opened(std::move(file));
    }
    switch (errno) {
        // An absolute link, a way out or a loop: the steps tell a link to a place within from
        // one that leaves, and the kernel may have seen the folder renamed meanwhile.
        case EXDEV:
        case ELOOP:
        case EAGAIN: return {};
        // An older kernel, or one that a filter keeps this from.
        case ENOSYS:
        case EPERM:
        case E2BIG:
        case EINVAL: kernelHasIt = false; return {};
        default: settled = true; return Failed(errno);
    }
}

Found Folder::ResolveStepByStep(std::string_view relative, Mode mode) const {
    std::deque<std::string> rest = SegmentsOf(relative);
    // The folders entered below this one, each opened from the one before it, so that ".." goes
    // back the way it came and never above this folder.
    std::vector<Descriptor> entered;
    int links = 0;
    int retries = 0;
    while (!rest.empty()) {
        const std::string name = std::move(rest.front());
        rest.pop_front();
        if (name == "..") {
            if (entered.empty()) {
                return {.What = Entry::LeadsOut};
            }
            entered.pop_back();
            continue;
        }
        const int at = entered.empty() ? m_folder.Get() : entered.back().Get();
        const bool last = rest.empty();
        if (last && mode == Mode::Read) {
            Descriptor file(openat(at, name.c_str(), ReadFlags | O_NOFOLLOW));
            if (file) {
                return Opened(std::move(file));
            }
            if (errno != ELOOP) {
                return Failed(errno);
            }
        }
        // Never followed by the kernel: a link is read, and its target taken step by step too.
        Descriptor step(openat(at, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat status {};
        if (!step || fstat(step.Get(), &status) != 0) {
            return Failed(errno);
        }
        if (S_ISLNK(status.st_mode)) {
            const auto target = TargetOf(step);
            if (!target || ++links > MostLinks) {
                return {.What = Entry::Missing, .Error = ELOOP};
            }
            std::vector<std::string> segments;
            if (target->starts_with('/')) {
                if (!BelowThis(*target, segments)) {
                    return {.What = Entry::LeadsOut};
                }
                entered.clear();
            } else {
                const std::deque<std::string> own = SegmentsOf(*target);
                segments.assign(own.begin(), own.end());
            }
            rest.insert(rest.begin(), segments.begin(), segments.end());
            continue;
        }
        if (S_ISDIR(status.st_mode)) {
            // A link may lead deeper than any name could, and this process has only so many
            // descriptors to share with the rest of the game.
            if (entered.size() >= static_cast<size_t>(MostDepth)) {
                return {.What = Entry::Unreadable, .Error = ENAMETOOLONG};
            }
            entered.push_back(std::move(step));
            continue;
        }
        if (!last) {
            return {.What = Entry::Missing, .Error = ENOTDIR};
        }
        if (mode == Mode::Look) {
            return {.What = S_ISREG(status.st_mode) ? Entry::File : Entry::Other};
        }
        // It was a link a moment ago, when it was opened for reading: someone is changing it.
        if (++retries > MostRetries) {
            return {.What = Entry::Unreadable, .Error = EAGAIN};
        }
        rest.push_front(name);
    }
    // The place is a folder: this one, or one entered last.
    if (mode == Mode::Look) {
        return {.What = Entry::Other};
    }
    const int at = entered.empty() ? m_folder.Get() : entered.back().Get();
    Descriptor folder(openat(at, ".", ReadFlags));
    return folder ? Opened(std::move(folder)) : Failed(errno);
}

bool Folder::BelowThis(std::string_view target, std::vector<std::string>& rest) const {
    const Path path(target);
    for (const Path& name : m_names) {
        const auto [inName, inPath] = std::ranges::mismatch(name, path);
        if (inName == name.end() || (std::next(inName) == name.end() && inName->empty())) {
            rest.clear();
            for (auto segment = inPath; segment != path.end(); ++segment) {
                if (!segment->empty()) {
                    rest.push_back(segment->string());
                }
            }
            return true;
        }
    }
    return false;
}

namespace {

/// Lists a tree depth first, holding open only the folders on the way down to where it is, each
/// opened from the one above it: a tree as deep or as wide as someone likes costs no more
/// descriptors than the depth bound, and no recursion on the stack.
class FolderWalk {
public:
    FolderWalk(const Folder& folder, std::string below, const ListingBounds& bounds,
               Listing& listing)
        : m_folder(folder), m_below(std::move(below)), m_bounds(bounds), m_listing(listing) {}

    void Run(const Descriptor& top) {
        Enter(top.Get(), ".", "");
        while (!m_open.empty() && m_listing.Whole) {
            Level& level = m_open.back();
            errno = 0;
            const dirent* entry = readdir(level.Entries.get());
            if (!entry) {
                if (errno != 0) {
                    SayUnreadable(level.Prefix, errno);
                }
                m_open.pop_back();
                continue;
            }
            const std::string_view name = entry->d_name;
            if (name != "." && name != ".." && Counted()) {
                // Entering a folder moves the levels, this one's prefix with them.
                const std::string prefix = level.Prefix;
                Take(dirfd(level.Entries.get()), prefix, name, entry->d_type);
            }
        }
        SayWhatWasLeftUnsaid(m_unreadable, "more folders that cannot be listed");
        SayWhatWasLeftUnsaid(m_tooDeep, fmt::format("more folders deeper than {}", m_bounds.Depth));
    }

private:
    struct Level {
        std::unique_ptr<DIR, int (*)(DIR*)> Entries{nullptr, closedir};
        std::string Prefix;
    };

    /// Opens the folder `name` of the open `parent` to be listed next, its files named with
    /// `prefix` first.
    void Enter(int parent, const char* name, std::string prefix) {
        const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        const int inner = openat(parent, name, flags);
        DIR* entries = inner < 0 ? nullptr : fdopendir(inner);
        if (!entries) {
            const int error = errno;
            if (inner >= 0) {
                close(inner);
            }
            SayUnreadable(prefix, error);
            return;
        }
        m_open.push_back({.Entries = {entries, closedir}, .Prefix = std::move(prefix)});
    }

    /// Whether the walk may go on past one more entry.
    bool Counted() {
        if (++m_entries > m_bounds.Entries) {
            m_listing.Lines.push_back(fmt::format(
                "{} holds more than {} files and folders, more than a listing reads: the rest of "
                "it is not listed",
                PlaceOf(""), m_bounds.Entries));
            m_listing.Whole = false;
            return false;
        }
        if (m_bounds.Stop && m_entries % EntriesBetweenStops == 0 && m_bounds.Stop()) {
            m_listing.Whole = false;
            return false;
        }
        return true;
    }

    void Take(int folder, const std::string& prefix, std::string_view name, unsigned char type) {
        const std::string own(name);
        if (type == DT_UNKNOWN) {
            struct stat status {};
            if (fstatat(folder, own.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
                return;
            }
            type = S_ISREG(status.st_mode)   ? DT_REG
                   : S_ISDIR(status.st_mode) ? DT_DIR
                   : S_ISLNK(status.st_mode) ? DT_LNK
                                             : DT_UNKNOWN;
        }
        std::string place = prefix + own;
        switch (type) {
            case DT_REG: Keep(m_listing.Files, std::move(place)); break;
            case DT_LNK: TakeLink(std::move(place)); break;
            case DT_DIR:
                if (m_open.size() > static_cast<size_t>(m_bounds.Depth)) {
                    SayOnce(m_tooDeep,
                            fmt::format("{} is not listed: it lies deeper than {} folders",
                                        PlaceOf(place), m_bounds.Depth));
                } else {
                    Enter(folder, own.c_str(), place + '/');
                }
                break;
            default: break;
        }
    }

    /// A link is taken for what it leads to, as a read of it would find it; one to a folder is
    /// not walked into, so that a walk never meets a folder twice.
    void TakeLink(std::string place) {
        switch (m_folder.Look(m_below + place)) {
            case Folder::Entry::File: Keep(m_listing.Files, std::move(place)); break;
            case Folder::Entry::LeadsOut: Keep(m_listing.LeadingOut, std::move(place)); break;
            default: break;
        }
    }

    /// A tree of long names deep down could hold far more in its names than in its files.
    void Keep(std::vector<std::string>& names, std::string place) {
        m_nameBytes += place.size();
        if (m_nameBytes > m_bounds.NameBytes) {
            const size_t bound = m_bounds.NameBytes;
            m_listing.Lines.push_back(fmt::format(
                "The names of the files below {} add up to more than {}, more than a listing "
                "keeps: the rest of it is not listed",
                PlaceOf(""),
                bound % (1 << 20) == 0 ? fmt::format("{} MiB", bound >> 20)
                                       : fmt::format("{} bytes", bound)));
            m_listing.Whole = false;
            return;
        }
        names.push_back(std::move(place));
    }

    void SayUnreadable(const std::string& prefix, int error) {
        SayOnce(m_unreadable,
                fmt::format("{} is not listed: {}", PlaceOf(prefix), std::strerror(error)));
    }

    /// Says the first few lines of a kind, and counts the rest.
    void SayOnce(size_t& said, std::string line) {
        if (++said <= MostLinesOfAKind) {
            m_listing.Lines.push_back(std::move(line));
        }
    }

    void SayWhatWasLeftUnsaid(size_t said, std::string_view what) {
        if (said > MostLinesOfAKind) {
            m_listing.Lines.push_back(
                fmt::format("... and {} {} below {}", said - MostLinesOfAKind, what, PlaceOf("")));
        }
    }

    std::string PlaceOf(std::string_view place) const {
        const std::string path = m_below + std::string(place);
        return (path.empty() ? m_folder.Where() : m_folder.Where() / path).string();
    }

    const Folder& m_folder;
    const std::string m_below;
    const ListingBounds& m_bounds;
    Listing& m_listing;
    std::vector<Level> m_open;
    size_t m_entries = 0;
    size_t m_nameBytes = 0;
    size_t m_unreadable = 0;
    size_t m_tooDeep = 0;
};

}  // namespace

Listing Folder::List(std::string_view relative, const ListingBounds& bounds) const {
    Listing listing;
    const Found found = Find(relative);
    if (found.What != Entry::Other || !found.File.IsFolder()) {
        return listing;
    }
    std::string below(relative);
    if (!below.empty() && !below.ends_with('/')) {
        below += '/';
    }
    FolderWalk walk(*this, below, bounds, listing);
    walk.Run(found.File);
    std::ranges::sort(listing.Files);
    std::ranges::sort(listing.LeadingOut);
    return listing;
}

}  // namespace Platform::Files
