/*
 * Owns one file descriptor, closes it exactly once, and answers questions about it through the
 * descriptor itself, not through a path. A value of -1 marks an empty object, which moves leave
 * behind.
 */
#include "platform/core/Descriptor.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/core/Errors.h"
#include "platform/core/Text.h"

namespace Platform::Files {

Descriptor::~Descriptor() {
    // 0 is a valid descriptor, so only negative numbers mean none.
    if (m_fd >= 0) {
        close(m_fd);
    }
}

Descriptor::Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    // Without this test, moving an object onto itself would close its own file.
    if (this != &other) {
        if (m_fd >= 0) {
            close(m_fd);
        }
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

uint64_t Descriptor::Size() const {
    struct stat status {};
    // With no file open fstat fails, and the answer is 0.
    return fstat(m_fd, &status) == 0 && status.st_size > 0 ? static_cast<uint64_t>(status.st_size)
                                                           : 0;
}

bool Descriptor::IsFolder() const {
    struct stat status {};
    return fstat(m_fd, &status) == 0 && S_ISDIR(status.st_mode);
}

// Reads from the descriptor's present offset to the end of the file and leaves the offset there.
std::string Descriptor::ReadWhole(const Path& name, uint64_t largest) const {
    const auto failure = [&](int error) {
        return IoError(fmt::format("Cannot read {}: {}", name.string(), std::strerror(error)));
    };
    const auto tooLarge = [&] {
        return TooLargeError(fmt::format(
            "Cannot read {}: it is larger than {}, the most that is read of such a file",
            name.string(), Text::FromByteCount(largest)));
    };
    struct stat status {};
    if (fstat(m_fd, &status) != 0) {
        throw failure(errno);
    }
    // Pipes and devices have no dependable size and might block or never end.
    if (!S_ISREG(status.st_mode)) {
        throw IoError(fmt::format("Cannot read {}: it is not a regular file", name.string()));
    }
    // Refused before a byte is read: a sparse file of many gigabytes costs nothing to make.
    if (static_cast<uint64_t>(status.st_size) > largest) {
        throw tooLarge();
    }
    std::string bytes;
    // Only saves reallocation; the loop goes by what read returns, not by this size.
    bytes.reserve(static_cast<size_t>(status.st_size));
    char block[1 << 16];
    for (;;) {
        const ssize_t count = read(m_fd, block, sizeof block);
        // A signal interrupted the call before any data came, so it is simply repeated.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            throw failure(errno);
        }
        if (count == 0) {
            return bytes;
        }
        // The size seen first can be wrong: the file may grow meanwhile, and some report none.
        if (bytes.size() + static_cast<size_t>(count) > largest) {
            // Checked before appending: with a bound of 100 and 90 bytes held, a block of 20 is
            // refused.
            throw tooLarge();
        }
        bytes.append(block, static_cast<size_t>(count));
    }
}

}  // namespace Platform::Files
