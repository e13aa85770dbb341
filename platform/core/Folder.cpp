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
/// Deeper than any tree of assets; a bound all the same, as a listing recurses and a walk holds
/// every folder it entered open, one descriptor each.
constexpr int MostDepth = 128;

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
    Folder opened;
    opened.m_where = path;
    // These names only say how an absolute link may name a place within; the place is still
    // reached from the open folder, so a name that has since come to mean another folder is
    // harmless.
    std::error_code error;
    const Path real =
        std::filesystem::read_symlink(fmt::format("/proc/self/fd/{}", folder.Get()), error);
    if (!error && real.is_absolute()) {
        opened.m_names.push_back(real);
    }
    for (const Path& name : {std::filesystem::canonical(path, error),
                             std::filesystem::absolute(path, error).lexically_normal()}) {
        if (!name.empty() && name.is_absolute() && std::ranges::count(opened.m_names, name) == 0) {
            opened.m_names.push_back(name);
        }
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

std::vector<std::string> Folder::List(std::string_view relative) const {
    std::vector<std::string> names;
    const Found found = Find(relative);
    struct stat status {};
    if (found.What == Entry::Other && fstat(found.File.Get(), &status) == 0 &&
        S_ISDIR(status.st_mode)) {
        std::string below(relative);
        if (!below.empty() && !below.ends_with('/')) {
            below += '/';
        }
        AddFiles(found.File.Get(), below, "", 0, names);
    }
    std::ranges::sort(names);
    return names;
}

void Folder::AddFiles(int folder, const std::string& below, const std::string& prefix, int depth,
                      std::vector<std::string>& names) const {
    const int copy = dup(folder);
    if (copy < 0) {
        return;
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(fdopendir(copy), closedir);
    if (!entries) {
        close(copy);
        return;
    }
    while (const dirent* entry = readdir(entries.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        struct stat status {};
        if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        if (S_ISREG(status.st_mode) ||
            (S_ISLNK(status.st_mode) && Look(below + prefix + name) == Entry::File)) {
            names.push_back(prefix + name);
        } else if (S_ISDIR(status.st_mode) && depth < MostDepth) {
            const Descriptor inner(
                openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (inner) {
                AddFiles(inner.Get(), below, prefix + name + "/", depth + 1, names);
            }
        }
    }
}

}  // namespace Platform::Files
