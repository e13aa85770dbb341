#include "platform/services/folders/PrivateFolder.h"

#include <fmt/format.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/core/Errors.h"

namespace Platform {
namespace {

/// Whether no other account has the group as its primary one. Such an account is in the group
/// without the group's entry listing it, as `useradd -g` makes one.
bool NoOtherAccountIsPrimarilyIn(gid_t group) {
    bool alone = true;
    setpwent();
    while (const passwd* account = getpwent()) {
        if (account->pw_gid == group && account->pw_uid != geteuid()) {
            alone = false;
            break;
        }
    }
    endpwent();
    return alone;
}

/// Whether the group is this user's own: the group of their name that is their primary one, as
/// systems make for each user, with nobody else in it, whether listed as a member or by having it
/// as their own primary group. Folders there are often writable by the group, since such systems
/// give their users a mask that allows it.
bool IsOwnGroup(gid_t group) {
    const passwd* user = getpwuid(geteuid());
    if (!user || group != user->pw_gid) {
        return false;
    }
    const std::string name = user->pw_name;
    const struct group* entry = getgrgid(group);
    if (!entry || name != entry->gr_name) {
        return false;
    }
    for (char** member = entry->gr_mem; *member != nullptr; ++member) {
        if (name != *member) {
            return false;
        }
    }
    return NoOtherAccountIsPrimarilyIn(group);
}

bool OthersMayWrite(const struct stat& status) {
    return (status.st_mode & S_IWOTH) != 0 ||
           ((status.st_mode & S_IWGRP) != 0 && !IsOwnGroup(status.st_gid));
}

}  // namespace

void RequireNoOneElseCanSwap(const Files::Path& folder) {
    // Whoever may rename an entry of a folder above it may put a folder of their own in its place
    // at any time, checked or not. In a sticky folder, such as the temporary one, only an entry's
    // owner may; and a link is followed both where it stands and where it leads.
    const auto check = [](const Files::Path& path, bool follow) {
        struct stat status {};
        if ((follow ? stat(path.c_str(), &status) : lstat(path.c_str(), &status)) != 0) {
            throw IoError(fmt::format("{}: {}", path.string(), std::strerror(errno)));
        }
        const auto refuse = [&](const char* why) {
            return IoError(fmt::format("{} {}, and so could have what lies below it swapped.",
                                       path.string(), why));
        };
        if (status.st_uid != geteuid() && status.st_uid != 0) {
            throw refuse("belongs to another user");
        }
        if (S_ISDIR(status.st_mode) && OthersMayWrite(status) && (status.st_mode & S_ISVTX) == 0) {
            throw refuse("may be written to by other users");
        }
    };
    const Files::Path parent = std::filesystem::absolute(folder).parent_path();
    for (const bool follow : {false, true}) {
        Files::Path above;
        for (const Files::Path& part : follow ? std::filesystem::canonical(parent) : parent) {
            above /= part;
            check(above, follow);
        }
    }
}

}  // namespace Platform
