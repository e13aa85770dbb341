#include "platform/core/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <utility>

#include "platform/core/Descriptor.h"
#include "platform/core/Errors.h"
#include "platform/core/Folder.h"
#include "platform/core/Text.h"

namespace Platform::Files {
namespace {

IoError Failure(std::string_view verb, const Path& path, int error = errno) {
    return IoError(fmt::format("Cannot {} {}: {}", verb, path.string(), std::strerror(error)));
}

IoError NotRegular(std::string_view verb, const Path& path) {
    return IoError(fmt::format("Cannot {} {}: it is not a regular file", verb, path.string()));
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(count));
    }
    return true;
}

constexpr std::string_view DraftEnd = ".new";

std::string RandomLetters() {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::string letters(8, 'a');
    for (char& letter : letters) {
        letter = Letters[device() % (sizeof Letters - 1)];
    }
    return letters;
}

/// A folder of this process's own beside the file, made afresh, that holds the draft until it
/// takes the file's place. Nobody else can have put anything in it, so that what others plant in
/// the file's folder, under whatever names, can neither make the save fail nor lead it elsewhere.
/// Named after the file and the process, so that one left by a crash can be told from one that
/// another instance still writes in. Removed when it goes.
class DraftFolder {
public:
    DraftFolder(int folder, const Path& path) : m_parent(folder) {
        const std::string stem = fmt::format("{}.{}-", path.filename().string(), getpid());
        for (int attempt = 0; !m_folder; ++attempt) {
            m_name = fmt::format("{}{}{}", stem, RandomLetters(), DraftEnd);
            // One call that fails when anything is there already, of anyone's.
            if (mkdirat(folder, m_name.c_str(), S_IRWXU) != 0) {
                if (errno != EEXIST || attempt == 16) {
                    throw Failure("write", path);
                }
                continue;
            }
            m_folder = Descriptor(
                openat(folder, m_name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            struct stat status {};
            // Where others may write, they could have put one of theirs under its name meanwhile.
            if (!m_folder || fstat(m_folder.Get(), &status) != 0 || status.st_uid != geteuid() ||
                (status.st_mode & 0077) != 0) {
                const int error = m_folder ? EEXIST : errno;
                m_name.clear();
                throw Failure("write", path, error);
            }
        }
    }
    ~DraftFolder() {
        unlinkat(m_folder.Get(), DraftName, 0);
        if (!m_name.empty()) {
            unlinkat(m_parent, m_name.c_str(), AT_REMOVEDIR);
        }
    }
    DraftFolder(const DraftFolder&) = delete;
    DraftFolder& operator=(const DraftFolder&) = delete;

    /// Makes the draft, which cannot have been there before and is no link.
    Descriptor Create() const {
        return Descriptor(openat(m_folder.Get(), DraftName,
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    }
    /// Puts the draft in the place of `name` in the folder.
    bool Replace(const std::string& name) const {
        return renameat(m_folder.Get(), DraftName, m_parent, name.c_str()) == 0;
    }

private:
    static constexpr const char* DraftName = "draft";

    int m_parent;
    std::string m_name;
    Descriptor m_folder;
};

}  // namespace

bool Exists(const Path& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

std::string Read(const Path& path, uint64_t largest) {
    // Opening a pipe would wait for a writer, so the file is opened without waiting and looked at
    // before it is read.
    const Descriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd) {
        throw Failure("read", path);
    }
    return fd.ReadWhole(path, largest);
}

void Write(const Path& path, std::string_view bytes) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    const Path folder = path.has_parent_path() ? path.parent_path() : ".";
    const Descriptor held(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!held) {
        throw Failure("write", path);
    }
    WriteIn(held.Get(), path, bytes);
}

void WriteIn(int folder, const Path& path, std::string_view bytes) {
    const std::string name = path.filename().string();
    // A link in the file's place is replaced, not followed; a pipe, a device or a folder is left
    // alone.
    struct stat status {};
    if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
        throw NotRegular("write", path);
    }
    const DraftFolder drafts(folder, path);
    const Descriptor fd = drafts.Create();
    if (!fd || !WriteAll(fd.Get(), bytes) || fsync(fd.Get()) != 0 || !drafts.Replace(name)) {
        throw Failure("write", path);
    }
}

std::string ReadIn(int folder, const Path& path, uint64_t largest) {
    const Descriptor fd(openat(folder, path.filename().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd) {
        throw Failure("read", path);
    }
    return fd.ReadWhole(path, largest);
}

int RemoveStaleDrafts(const Path& path) {
    const Path folder = path.has_parent_path() ? path.parent_path() : ".";
    const Descriptor held(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return held ? RemoveStaleDraftsIn(held.Get(), path) : 0;
}

int RemoveStaleDraftsIn(int folder, const Path& path) {
    const std::string prefix = path.filename().string() + ".";
    const int copy = fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR* listing = copy >= 0 ? fdopendir(copy) : nullptr;
    if (!listing) {
        if (copy >= 0) {
            close(copy);
        }
        return 0;
    }
    rewinddir(listing);
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix) || !name.ends_with(DraftEnd)) {
            continue;
        }
        // A draft of before is the file itself; one of now is a folder, with letters after the
        // process's number.
        std::string_view middle =
            name.substr(prefix.size(), name.size() - prefix.size() - DraftEnd.size());
        middle = middle.substr(0, middle.find('-'));
        const auto process = Text::ParseInt(middle);
        // Another instance that is still running may be about to rename its draft.
        if (process && *process > 0 && *process != getpid() && kill(*process, 0) != 0 &&
            errno == ESRCH) {
            stale.emplace_back(name);
        }
    }
    closedir(listing);
    int removed = 0;
    for (const std::string& name : stale) {
        const Descriptor inside(
            openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (inside) {
            unlinkat(inside.Get(), "draft", 0);
        }
        if (unlinkat(folder, name.c_str(), inside ? AT_REMOVEDIR : 0) == 0) {
            ++removed;
        }
    }
    return removed;
}

std::vector<std::string> List(const Path& folder) {
    try {
        return Folder::Open(folder).List().Files;
    } catch (const IoError&) {
        return {};
    }
}

bool IsSafeRelativePath(std::string_view name) {
    const auto isForbidden = [](unsigned char c) { return c < 0x20 || c == 0x7F || c == '\\'; };
    return !name.empty() && !name.starts_with('/') && std::ranges::none_of(name, isForbidden) &&
           std::ranges::count(Text::Split(name, '/'), "..") == 0;
}

Path SourceAssets() {
    return TARNWICK_SOURCE_ASSETS;
}

Path GeneratedAssets() {
    return TARNWICK_GENERATED_ASSETS;
}

}  // namespace Platform::Files
