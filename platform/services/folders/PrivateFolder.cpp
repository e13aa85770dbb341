#include "platform/services/folders/PrivateFolder.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Errors.h"

namespace Platform {

void RequireOwnFolder(const Files::Path& folder) {
    struct stat status {};
    if (lstat(folder.c_str(), &status) != 0) {
        throw IoError(fmt::format("{}: {}", folder.string(), std::strerror(errno)));
    }
    const auto refuse = [&](const char* why) {
        return IoError(
            fmt::format("{} {}, so what is in it may not be ours.", folder.string(), why));
    };
    if (!S_ISDIR(status.st_mode)) {
        throw refuse("is no folder");
    }
    if (status.st_uid != geteuid()) {
        throw refuse("belongs to another user");
    }
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        throw refuse("may be written to by other users");
    }
}

void MakeOwnFolder(const Files::Path& folder) {
    if (mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        throw IoError(fmt::format("{} cannot be made: {}", folder.string(), std::strerror(errno)));
    }
    RequireOwnFolder(folder);
}

void MakePrivateFolder(const Files::Path& folder) {
    // One call that fails when anything is there already, or a folder could be slipped in
    // between a look and its making.
    if (mkdir(folder.c_str(), S_IRWXU) != 0) {
        throw IoError(
            fmt::format("{} cannot be made afresh: {}", folder.string(), std::strerror(errno)));
    }
}

}  // namespace Platform
