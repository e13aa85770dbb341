#include "platform/services/folders/FolderLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/core/Errors.h"

namespace Platform {
namespace {

IoError LockFailure(const Files::Path& where, std::string_view what) {
    return IoError(fmt::format("{} {}: {}", where.string(), what, std::strerror(errno)));
}

}  // namespace

FolderLock::FolderLock(const OwnFolder& folder, std::string_view name)
    : m_where(folder.Where() / name) {
    const std::string file(name);
    m_file =
        Files::Descriptor(openat(folder.Handle(), file.c_str(),
                                 O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!m_file) {
        throw LockFailure(m_where, "cannot be opened");
    }
}

FolderLock::FolderLock(const OwnFolder& folder) : m_where(folder.Where()) {
    m_file = Files::Descriptor(openat(folder.Handle(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!m_file) {
        throw LockFailure(m_where, "cannot be opened");
    }
}

bool FolderLock::TryAlone() {
    int done = -1;
    do {
        done = flock(m_file.Get(), LOCK_EX | LOCK_NB);
    } while (done != 0 && errno == EINTR);
    if (done != 0 && errno != EWOULDBLOCK) {
        throw LockFailure(m_where, "cannot be locked");
    }
    return done == 0;
}

void FolderLock::Alone() {
    Wait(LOCK_EX);
}

void FolderLock::Share() {
    Wait(LOCK_SH);
}

void FolderLock::Wait(int how) {
    int done = -1;
    do {
        done = flock(m_file.Get(), how);
    } while (done != 0 && errno == EINTR);
    if (done != 0) {
        throw LockFailure(m_where, "cannot be locked");
    }
}

}  // namespace Platform
