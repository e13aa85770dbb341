#include "platform/core/Files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/core/Errors.h"
#include "platform/core/Text.h"

namespace Platform::Files {
namespace {

/// Closes the descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor& operator=(Descriptor&&) = delete;

    int Get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }

private:
    int m_fd;
};

IoError Failure(std::string_view verb, const Path& path, int error = errno) {
    return IoError(fmt::format("Cannot {} {}: {}", verb, path.string(), std::strerror(error)));
}

TooLargeError TooLarge(const Path& path, uint64_t largest) {
    return TooLargeError(
        fmt::format("Cannot read {}: it is larger than {}, the most that is read of such a file",
                    path.string(), Text::FromByteCount(largest)));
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

/// A draft is named after the process that writes it, so that one left by a crash can be told
/// from one that another instance is still writing.
Path DraftOf(const Path& path, pid_t process) {
    return fmt::format("{}.{}.new", path.string(), process);
}

/// Creates the draft so that it cannot have been there before and is no link: a name planted in
/// the folder can then make the save fail, but never lead it elsewhere.
Descriptor CreateDraft(const Path& draft) {
    constexpr int Flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    Descriptor fd(open(draft.c_str(), Flags, 0666));
    if (!fd && errno == EEXIST) {
        // Left by an earlier process of the same number, or planted. Removing a link removes only
        // the link.
        unlink(draft.c_str());
        return Descriptor(open(draft.c_str(), Flags, 0666));
    }
    return fd;
}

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
    struct stat status {};
    if (fstat(fd.Get(), &status) != 0) {
        throw Failure("read", path);
    }
    if (!S_ISREG(status.st_mode)) {
        throw NotRegular("read", path);
    }
    // Refused before a byte is read: a sparse file of many gigabytes costs nothing to make.
    if (static_cast<uint64_t>(status.st_size) > largest) {
        throw TooLarge(path, largest);
    }
    std::string bytes;
    bytes.reserve(static_cast<size_t>(status.st_size));
    char block[1 << 16];
    for (;;) {
        const ssize_t count = read(fd.Get(), block, sizeof block);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            throw Failure("read", path);
        }
        if (count == 0) {
            return bytes;
        }
        // The size seen first can be wrong: the file may grow meanwhile, and some report none.
        if (bytes.size() + static_cast<size_t>(count) > largest) {
            throw TooLarge(path, largest);
        }
        bytes.append(block, static_cast<size_t>(count));
    }
}

void Write(const Path& path, std::string_view bytes) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);

    // A link in the file's place is replaced, not followed; a pipe, a device or a folder is left
    // alone.
    const auto status = std::filesystem::symlink_status(path, ignored);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
        !std::filesystem::is_symlink(status)) {
        throw NotRegular("write", path);
    }
    const Path draft = DraftOf(path, getpid());
    const Descriptor fd = CreateDraft(draft);
    if (!fd) {
        throw Failure("write", path);
    }
    const bool written = WriteAll(fd.Get(), bytes) && fsync(fd.Get()) == 0 &&
                         std::rename(draft.c_str(), path.c_str()) == 0;
    if (!written) {
        const IoError failure = Failure("write", path);
        std::filesystem::remove(draft, ignored);
        throw failure;
    }
}

int RemoveStaleDrafts(const Path& path) {
    const std::string prefix = path.filename().string() + ".";
    std::error_code error;
    int removed = 0;
    for (std::filesystem::directory_iterator entry(path.parent_path(), error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!name.starts_with(prefix) || !name.ends_with(".new")) {
            continue;
        }
        const auto process = Text::ParseInt(
            std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - 4));
        // Another instance that is still running may be about to rename its draft.
        const bool stale = process && *process > 0 && *process != getpid() &&
                           kill(*process, 0) != 0 && errno == ESRCH;
        std::error_code ignored;
        if (stale && std::filesystem::remove(entry->path(), ignored)) {
            ++removed;
        }
    }
    return removed;
}

std::vector<std::string> List(const Path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator entry(folder, error), end;
         !error && entry != end; entry.increment(error)) {
        if (Exists(entry->path())) {
            names.push_back(entry->path().lexically_relative(folder).generic_string());
        }
    }
    std::ranges::sort(names);
    return names;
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
