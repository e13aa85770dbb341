#include "platform/services/folders/OwnFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>

#include "platform/core/Errors.h"
#include "platform/core/Process.h"
#include "platform/services/folders/PrivateFolder.h"

namespace Platform {
namespace {

constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
/// Far deeper than anything that the game writes; a bound all the same, as removing recurses.
constexpr int MostDepth = 64;

IoError Failure(const Files::Path& where, std::string_view what, int error = errno) {
    return IoError(fmt::format("{} {}: {}", where.string(), what, std::strerror(error)));
}

/// A name of one part, that stays in the folder.
void RequireOnePart(const Files::Path& where, std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos) {
        throw IoError(fmt::format("{}: \"{}\" is no name of a file in it", where.string(), name));
    }
}

struct ClosesListing {
    void operator()(DIR* listing) const { closedir(listing); }
};

/// The names in an open folder, without "." and "..".
std::vector<std::string> NamesIn(int folder, const Files::Path& where) {
    const int copy = fcntl(folder, F_DUPFD_CLOEXEC, 0);
    const std::unique_ptr<DIR, ClosesListing> listing(copy >= 0 ? fdopendir(copy) : nullptr);
    if (!listing) {
        const int error = errno;
        if (copy >= 0) {
            close(copy);
        }
        throw Failure(where, "cannot be listed", error);
    }
    rewinddir(listing.get());
    std::vector<std::string> names;
    while (const dirent* entry = readdir(listing.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    std::ranges::sort(names);
    return names;
}

void RemoveIn(int folder, const Files::Path& where, const std::string& name, int depth) {
    if (unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT) {
        return;
    }
    if (errno != EISDIR && errno != EPERM) {
        throw Failure(where / name, "cannot be removed");
    }
    if (depth > MostDepth) {
        throw IoError(fmt::format("{} lies too deep to be removed", (where / name).string()));
    }
    const Files::Descriptor below(openat(folder, name.c_str(), FolderFlags));
    if (!below) {
        throw Failure(where / name, "cannot be removed");
    }
    for (const std::string& inside : NamesIn(below.Get(), where / name)) {
        RemoveIn(below.Get(), where / name, inside, depth + 1);
    }
    if (unlinkat(folder, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) {
        throw Failure(where / name, "cannot be removed");
    }
}

std::string RandomLetters() {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::string letters(10, 'a');
    for (char& letter : letters) {
        letter = Letters[device() % (sizeof Letters - 1)];
    }
    return letters;
}

}  // namespace

OwnFolder::OwnFolder(Files::Path where, Files::Descriptor folder)
    : m_where(std::move(where)), m_folder(std::move(folder)) {}

OwnFolder OwnFolder::OpenIn(int parent, const Files::Path& where, bool make) {
    const std::string name = where.filename().string();
    if (make && mkdirat(parent, name.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        throw Failure(where, "cannot be made");
    }
    Files::Descriptor folder(openat(parent, name.c_str(), FolderFlags));
    const auto refuse = [&](const char* why) {
        return IoError(
            fmt::format("{} {}, so what is in it may not be ours.", where.string(), why));
    };
    if (!folder) {
        if (errno == ELOOP || errno == ENOTDIR) {
            throw refuse("is no folder");
        }
        throw Failure(where, "cannot be opened");
    }
    struct stat status {};
    if (fstat(folder.Get(), &status) != 0) {
        throw Failure(where, "cannot be looked at");
    }
    if (status.st_uid != geteuid()) {
        throw refuse("belongs to another user");
    }
    // Whatever mask made it, it is the game's alone; only its owner can make it so.
    if ((status.st_mode & 07777) != S_IRWXU && fchmod(folder.Get(), S_IRWXU) != 0) {
        throw Failure(where, "cannot be made this user's alone");
    }
    // Changing the mode bounds what its access list gives anyone else to nothing, but a list for
    // what is made in it would open those files to whoever it names.
    if (fremovexattr(folder.Get(), "system.posix_acl_default") != 0 && errno != ENODATA &&
        errno != ENOTSUP && errno != EOPNOTSUPP) {
        throw Failure(where, "cannot be made this user's alone");
    }
    return OwnFolder(where, std::move(folder));
}

OwnFolder OwnFolder::Make(const Files::Path& path) {
    // A path that ends in a separator names the folder before it.
    const Files::Path where = path.has_filename() ? path : path.parent_path();
    RequireOnePart(where.parent_path(), where.filename().string());
    // The folder above is opened once, as it was checked; below it no link is followed.
    const Files::Descriptor parent =
        OpenWhereNoOneElseCanSwap(std::filesystem::absolute(where).parent_path());
    return OpenIn(parent.Get(), where, true);
}

OwnFolder OwnFolder::MakeInside(std::string_view name) const {
    RequireOnePart(m_where, name);
    return OpenIn(m_folder.Get(), m_where / name, true);
}

OwnFolder OwnFolder::OpenInside(std::string_view name) const {
    RequireOnePart(m_where, name);
    return OpenIn(m_folder.Get(), m_where / name, false);
}

OwnFolder OwnFolder::MakeAfresh(std::string_view prefix) const {
    for (int attempt = 0;; ++attempt) {
        const std::string name = fmt::format("{}{}", prefix, RandomLetters());
        RequireOnePart(m_where, name);
        // One call that fails when anything is there, or a folder could be slipped in between a
        // look and its making.
        if (mkdirat(m_folder.Get(), name.c_str(), S_IRWXU) == 0) {
            return OpenIn(m_folder.Get(), m_where / name, false);
        }
        if (errno != EEXIST || attempt == 16) {
            throw Failure(m_where / name, "cannot be made afresh");
        }
    }
}

Files::Path OwnFolder::Through() const {
    return Process::PathOfDescriptor(m_folder.Get());
}

std::vector<std::string> OwnFolder::Names() const {
    return NamesIn(m_folder.Get(), m_where);
}

void OwnFolder::Remove(std::string_view name) const {
    RequireOnePart(m_where, name);
    RemoveIn(m_folder.Get(), m_where, std::string(name), 0);
}

void OwnFolder::Replace(const OwnFolder& inside, std::string_view to) const {
    const std::string source = inside.Where().filename().string();
    const std::string target(to);
    RequireOnePart(m_where, source);
    RequireOnePart(m_where, target);
    const int folder = m_folder.Get();
    struct stat named {};
    struct stat held {};
    if (fstatat(folder, source.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        fstat(inside.Handle(), &held) != 0 || named.st_dev != held.st_dev ||
        named.st_ino != held.st_ino) {
        throw IoError(
            fmt::format("{} is no longer the folder that was made there, so it does not "
                        "take the place of {}",
                        inside.Where().string(), target));
    }
    if (renameat2(folder, source.c_str(), folder, target.c_str(), RENAME_NOREPLACE) == 0) {
        return;
    }
    if (errno == EEXIST &&
        renameat2(folder, source.c_str(), folder, target.c_str(), RENAME_EXCHANGE) == 0) {
        return;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        throw Failure(m_where / source, fmt::format("cannot take the place of {}", target));
    }
    // A file system that cannot swap two names at once: the old one steps aside first, and for a
    // moment there is none.
    const std::string aside = source + ".old";
    if (renameat(folder, target.c_str(), folder, aside.c_str()) != 0 && errno != ENOENT) {
        throw Failure(m_where / target, "cannot be moved aside");
    }
    if (renameat(folder, source.c_str(), folder, target.c_str()) != 0) {
        throw Failure(m_where / source, fmt::format("cannot take the place of {}", target));
    }
}

}  // namespace Platform
