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

#include "platform/core/Descriptor.h"
#include "platform/core/Errors.h"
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
    return fd.ReadWhole(path, largest);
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
