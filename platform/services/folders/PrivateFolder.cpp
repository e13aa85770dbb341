#include "platform/services/folders/PrivateFolder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <grp.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/Process.h"

namespace Platform {
namespace {

/// As many as the system itself follows on one path.
constexpr int MostLinks = 40;

IoError Failure(const Files::Path& where, int error = errno) {
    return IoError(fmt::format("{}: {}", where.string(), std::strerror(error)));
}

IoError Refusal(const Files::Path& where, std::string_view why) {
    return IoError(
        fmt::format("{} {}, and so could have what lies below it swapped.", where.string(), why));
}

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

struct AccessEntry {
    uint16_t Tag = 0;
    uint16_t Permissions = 0;
    uint32_t Id = 0;
};

uint32_t LittleEndian(const unsigned char* bytes, int count) {
    uint32_t value = 0;
    for (int at = count - 1; at >= 0; --at) {
        value = (value << 8) | bytes[at];
    }
    return value;
}

/// The attribute's bytes, or none when the file has no such attribute or its file system keeps
/// none.
std::optional<std::string> AttributeOf(int file, const char* name, const Files::Path& shown) {
    const auto get = [&](void* into, size_t size) {
        const ssize_t got = fgetxattr(file, name, into, size);
        if (got >= 0 || errno != EBADF) {
            return got;
        }
        // A folder that may be passed through but not read was opened only as a place, and such
        // a handle is asked through the process's own view of it.
        return getxattr(Process::PathOfDescriptor(file).c_str(), name, into, size);
    };
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0 && (errno == ENODATA || errno == ENOTSUP || errno == EOPNOTSUPP)) {
            return std::nullopt;
        }
        if (size < 0) {
            throw Failure(shown);
        }
        std::string bytes(static_cast<size_t>(size), '\0');
        const ssize_t got = get(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(static_cast<size_t>(got));
            return bytes;
        }
        // It grew meanwhile.
        if (errno != ERANGE) {
            throw Failure(shown);
        }
    }
    throw Failure(shown, ERANGE);
}

/// The entries of the folder's access list, as the system keeps them: a version, then for each
/// entry a tag, permissions and an id, all little-endian. None when its mode bits are all there is.
std::optional<std::vector<AccessEntry>> AccessListOf(int folder, const Files::Path& shown) {
    const std::optional<std::string> attribute =
        AttributeOf(folder, "system.posix_acl_access", shown);
    if (!attribute) {
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(attribute->data());
    constexpr size_t HeaderSize = sizeof(posix_acl_xattr_header);
    constexpr size_t EntrySize = sizeof(posix_acl_xattr_entry);
    if (attribute->size() < HeaderSize || (attribute->size() - HeaderSize) % EntrySize != 0 ||
        LittleEndian(bytes, 4) != POSIX_ACL_XATTR_VERSION) {
        // What cannot be read cannot be shown to keep others out.
        throw Refusal(shown, "has an access list of a form unknown to the game");
    }
    std::vector<AccessEntry> entries;
    for (size_t at = HeaderSize; at < attribute->size(); at += EntrySize) {
        entries.push_back({.Tag = static_cast<uint16_t>(LittleEndian(bytes + at, 2)),
                           .Permissions = static_cast<uint16_t>(LittleEndian(bytes + at + 2, 2)),
                           .Id = LittleEndian(bytes + at + 4, 4)});
    }
    return entries;
}

/// Whether anyone but this user and the superuser may add, remove or rename entries of the open
/// folder.
bool OthersMayWrite(int folder, const struct stat& status, const Files::Path& shown) {
    if ((status.st_mode & S_IWOTH) != 0) {
        return true;
    }
    const std::optional<std::vector<AccessEntry>> entries = AccessListOf(folder, shown);
    if (!entries) {
        return (status.st_mode & S_IWGRP) != 0 && !IsOwnGroup(status.st_gid);
    }
    // The mask bounds what every named entry and the owning group are given; without one, there
    // are no named entries either.
    uint16_t mask = ACL_READ | ACL_WRITE | ACL_EXECUTE;
    for (const AccessEntry& entry : *entries) {
        if (entry.Tag == ACL_MASK) {
            mask = entry.Permissions;
        }
    }
    for (const AccessEntry& entry : *entries) {
        if ((entry.Permissions & mask & ACL_WRITE) == 0) {
            continue;
        }
        const bool other = (entry.Tag == ACL_USER && entry.Id != geteuid() && entry.Id != 0) ||
                           (entry.Tag == ACL_GROUP_OBJ && !IsOwnGroup(status.st_gid)) ||
                           (entry.Tag == ACL_GROUP && !IsOwnGroup(entry.Id));
        if (other) {
            return true;
        }
    }
    return false;
}

/// Whoever may rename an entry of a folder may put a folder of their own in its place at any
/// time. In a sticky folder, such as the temporary one, only an entry's owner may; and then the
/// entry, folder or link, must be this user's or the superuser's.
void RequireOwned(const struct stat& status, const Files::Path& shown) {
    if (status.st_uid != geteuid() && status.st_uid != 0) {
        throw Refusal(shown, "belongs to another user");
    }
}

void RequireNoOneElseCanSwapIn(int folder, const Files::Path& shown) {
    struct stat status {};
    if (fstat(folder, &status) != 0) {
        throw Failure(shown);
    }
    RequireOwned(status, shown);
    if (OthersMayWrite(folder, status, shown) && (status.st_mode & S_ISVTX) == 0) {
        throw Refusal(shown, "may be written to by other users");
    }
}

Files::Descriptor OpenFolderIn(int parent, const std::string& name, const Files::Path& shown) {
    constexpr int Flags = O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    Files::Descriptor folder(openat(parent, name.c_str(), O_RDONLY | Flags));
    if (!folder && errno == EACCES) {
        // One that this user may pass through but not list.
        folder = Files::Descriptor(openat(parent, name.c_str(), O_PATH | Flags));
    }
    if (!folder) {
        throw Failure(shown);
    }
    return folder;
}

std::string LinkTarget(int folder, const std::string& name, const Files::Path& shown) {
    std::string target(PATH_MAX, '\0');
    const ssize_t size = readlinkat(folder, name.c_str(), target.data(), target.size());
    if (size < 0 || static_cast<size_t>(size) >= target.size()) {
        throw Failure(shown, size < 0 ? errno : ENAMETOOLONG);
    }
    target.resize(static_cast<size_t>(size));
    return target;
}

struct Step {
    Files::Descriptor Folder;
    /// The way it was reached, for what is said about it.
    Files::Path Shown;
};

}  // namespace

Files::Descriptor OpenWhereNoOneElseCanSwap(const Files::Path& folder) {
    std::deque<std::string> left;
    for (const Files::Path& part : std::filesystem::absolute(folder).relative_path()) {
        left.push_back(part.string());
    }
    // The folders that lead to the one at hand, as they were opened: ".." goes back along them,
    // to the folder that was checked, whatever its name now is.
    std::vector<Step> way;
    way.push_back({OpenFolderIn(AT_FDCWD, "/", "/"), "/"});
    RequireNoOneElseCanSwapIn(way.back().Folder.Get(), "/");
    int links = 0;
    while (!left.empty()) {
        const std::string name = std::move(left.front());
        left.pop_front();
        if (name.empty() || name == ".") {
            continue;
        }
        if (name == "..") {
            if (way.size() > 1) {
                way.pop_back();
            }
            continue;
        }
        const int here = way.back().Folder.Get();
        Files::Path shown = way.back().Shown / name;
        struct stat entry {};
        if (fstatat(here, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
            throw Failure(shown);
        }
        if (S_ISLNK(entry.st_mode)) {
            RequireOwned(entry, shown);
            if (++links > MostLinks) {
                throw Failure(shown, ELOOP);
            }
            const Files::Path target = LinkTarget(here, name, shown);
            if (target.is_absolute()) {
                way.resize(1);
            }
            std::vector<std::string> parts;
            for (const Files::Path& part : target.relative_path()) {
                parts.push_back(part.string());
            }
            left.insert(left.begin(), parts.begin(), parts.end());
            continue;
        }
        Files::Descriptor opened = OpenFolderIn(here, name, shown);
        RequireNoOneElseCanSwapIn(opened.Get(), shown);
        way.push_back({std::move(opened), std::move(shown)});
    }
    return std::move(way.back().Folder);
}

}  // namespace Platform
