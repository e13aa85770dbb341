#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Files.h"

namespace Platform::Files {

/// An open file of the system, closed when it goes. What is learnt through it (its kind, its size,
/// its bytes) is of the file that was opened, whatever becomes of the name it was opened by.
class Descriptor {
public:
    Descriptor() = default;
    /// Takes over `fd`; a negative one stands for none.
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor();
    Descriptor(Descriptor&& other) noexcept;
    Descriptor& operator=(Descriptor&& other) noexcept;

    int Get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }

    /// The size in bytes that the file says it has, 0 when it says none.
    uint64_t Size() const;
    /// Whether what was opened is a folder; false for none.
    bool IsFolder() const;

    /// The whole file, which must be a regular one of at most `largest` bytes. Errors name the
    /// file `name`: an IoError when it cannot be read, and a TooLargeError when it is too large,
    /// raised before anything is read when the file says its size, and as soon as the bound is
    /// passed when it grows meanwhile.
    std::string ReadWhole(const Path& name, uint64_t largest) const;

private:
    int m_fd = -1;
};

}  // namespace Platform::Files
