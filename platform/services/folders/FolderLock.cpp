/*
 * Takes advisory flock locks through a descriptor that each FolderLock opens for itself, so two of
 * them exclude each other even within one process. The constructors only open; TryAlone asks
 * without waiting, while Alone and Share go through Wait, which polls until its deadline.
 */
#include "platform/services/folders/FolderLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "platform/core/Errors.h"

namespace Platform {
namespace {

// Takes the reason from errno, so it has to be called right after the call that failed.
IoError LockFailure(const Files::Path& where, std::string_view what) {
    return IoError(fmt::format("{} {}: {}", where.string(), what, std::strerror(errno)));
}

}  // namespace

FolderLock::FolderLock(const OwnFolder& folder, std::string_view name)
    : m_where(folder.Where() / name) {
    const std::string file(name);
    // A link under this name makes the open fail rather than lead to a file elsewhere.
    m_file =
        Files::Descriptor(openat(folder.Handle(), file.c_str(),
                                 O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!m_file) {
        throw LockFailure(m_where, "cannot be opened");
    }
}

FolderLock::FolderLock(const OwnFolder& folder) : m_where(folder.Where()) {
    // The lock belongs to the open file description, so a duplicate of the folder's handle would
    // share one lock with it.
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
    // EWOULDBLOCK only means that another holds the lock, which is the false result and no error.
    if (done != 0 && errno != EWOULDBLOCK) {
        throw LockFailure(m_where, "cannot be locked");
    }
    return done == 0;
}

void FolderLock::Alone(std::chrono::milliseconds most) {
    Wait(LOCK_EX, most);
}

void FolderLock::Share(std::chrono::milliseconds most) {
    Wait(LOCK_SH, most);
}

void FolderLock::Wait(int how, std::chrono::milliseconds most) {
    // The system waits on a lock without end, so the time is kept here.
    const auto end = std::chrono::steady_clock::now() + most;
    for (;;) {
        if (flock(m_file.Get(), how | LOCK_NB) == 0) {
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            throw LockFailure(m_where, "cannot be locked");
        }
        // Looked at only after a try, so even a wait of 0 ms asks for the lock once.
        if (std::chrono::steady_clock::now() >= end) {
            throw IoError(
                fmt::format("{} is held by another run of the game, which has not let "
                            "it go in {:g} s",
                            m_where.string(), std::chrono::duration<double>(most).count()));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace Platform
