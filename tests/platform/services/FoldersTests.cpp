#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <optional>

#include "platform/core/Errors.h"
#include "platform/services/folders/FolderLock.h"
#include "platform/services/folders/OwnFolder.h"
#include "tests/support/OtherAccount.h"
#include "tests/support/TemporaryFolder.h"

namespace Platform {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

mode_t ModeOf(const Files::Path& path) {
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

/// Adds the entries to the folder's access list with the system's own tool; empty when done,
/// else why not.
std::string WhyNoAccessList(const Files::Path& folder, const std::string& entries) {
    if (std::system("command -v setfacl >/dev/null 2>&1") != 0) {
        return "setfacl is not installed";
    }
    const std::string command = fmt::format("setfacl -m '{}' '{}'", entries, folder.string());
    return std::system(command.c_str()) == 0 ? "" : "the file system keeps no access lists";
}

TEST(OwnFolder, IsMadeTheUsersAloneAndIsNeverALink) {
    const Tests::TemporaryFolder folder;
    const OwnFolder own = OwnFolder::Make(folder.Path() / "own");
    EXPECT_EQ(ModeOf(folder.Path() / "own"), 0700u);

    // One that a loose mask made, or that was opened up since, is closed again.
    std::filesystem::create_directory(folder.Path() / "own/open");
    ASSERT_EQ(chmod((folder.Path() / "own/open").c_str(), 0777), 0);
    own.MakeInside("open");
    EXPECT_EQ(ModeOf(folder.Path() / "own/open"), 0700u);

    // A list of entries for what is made in it would open that to whoever it names.
    if (const std::string why = WhyNoAccessList(folder.Path() / "own/open", "d:u:4242:rwx");
        why.empty()) {
        own.MakeInside("open");
        EXPECT_LT(
            getxattr((folder.Path() / "own/open").c_str(), "system.posix_acl_default", nullptr, 0),
            0);
        EXPECT_EQ(errno, ENODATA);
    } else {
        std::cout << "A list for what is made in a folder is not tried: " << why << "\n";
    }

    std::filesystem::create_directory_symlink(folder.Path(), folder.Path() / "own/link");
    folder.Write("own/file", "");
    for (const char* name : {"link", "file"}) {
        EXPECT_THAT([&] { own.MakeInside(name); },
                    ThrowsMessage<IoError>(HasSubstr(std::string(name) + " is no folder")));
    }
    if (geteuid() == 0) {
        std::filesystem::create_directory(folder.Path() / "own/theirs");
        ASSERT_EQ(chown((folder.Path() / "own/theirs").c_str(), 65534, 65534), 0);
        EXPECT_THAT([&] { own.MakeInside("theirs"); },
                    ThrowsMessage<IoError>(HasSubstr("theirs belongs to another user")));
    }
    EXPECT_THROW(own.MakeInside(".."), IoError);

    const OwnFolder fresh = own.MakeAfresh("bake-");
    EXPECT_THAT(fresh.Where().filename().string(), testing::StartsWith("bake-"));
    EXPECT_NE(own.MakeAfresh("bake-").Where(), fresh.Where());
    EXPECT_EQ(ModeOf(fresh.Where()), 0700u);
}

TEST(OwnFolder, IsRefusedBelowAFolderWhoseAccessListLetsAnotherWrite) {
    // The mode bits of a folder with an access list show its mask, so each case is one that they
    // alone would pass or would refuse for another reason than the list's.
    const struct {
        const char* name;
        const char* entries;
        mode_t mode;
        bool refused;
    } cases[] = {
        {"NamedUser", "u:4242:rwx", 0700, true},
        {"NamedGroup", "g:4242:rwx", 0700, true},
        {"OwningGroup", "g::rwx,m::rwx", 0700, true},
        {"NamedUserReadingOnly", "u:4242:r-x", 0700, false},
        {"NamedUserMasked", "u:4242:rwx,m::r-x", 0700, false},
        {"NamedUserOfASticky", "u:4242:rwx", 01700, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Tests::TemporaryFolder folder;
        const Files::Path shared = folder.Path() / "shared";
        std::filesystem::create_directory(shared);
        ASSERT_EQ(chmod(shared.c_str(), c.mode), 0);
        // Elsewhere the folder's group is this user's primary one, which may be their own: then
        // the mask that the mode bits show lets no one else in, and only the list tells. Only the
        // superuser may give a folder to a group that it is not in.
        const bool ofAnotherGroup = c.name == std::string("OwningGroup");
        if (ofAnotherGroup && chown(shared.c_str(), geteuid(), 4243) != 0) {
            std::cout << c.name << " is not tried: " << std::strerror(errno) << "\n";
            continue;
        }
        if (const std::string why = WhyNoAccessList(shared, c.entries); !why.empty()) {
            GTEST_SKIP() << why;
        }
        const auto make = [&] { OwnFolder::Make(shared / "own"); };
        if (c.refused) {
            EXPECT_THAT(make, ThrowsMessage<IoError>(HasSubstr(
                                  "shared may be written to by other users, and so could have "
                                  "what lies below it swapped")));
        } else {
            EXPECT_NO_THROW(make());
        }
    }
}

TEST(OwnFolder, CannotBeLedElsewhereByAnotherUserThatAnAccessListLetsWriteAbove) {
    Tests::OtherAccount other;
    if (!other.WhyNot().empty()) {
        GTEST_SKIP() << other.WhyNot();
    }
    const Tests::TemporaryFolder folder;
    ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0) << "so that the account may reach in";
    const Files::Path data = folder.Path() / "data";
    const Files::Path user = data / "Tarnwick";
    const Files::Path documents = folder.Path() / "Documents";
    for (const Files::Path& made : {data, user, documents}) {
        ASSERT_EQ(mkdir(made.c_str(), 0700), 0);
    }
    // The player's data folder looks like theirs alone, and its list lets the other in.
    if (const std::string why = WhyNoAccessList(data, fmt::format("u:{}:rwx", other.Name()));
        !why.empty()) {
        GTEST_SKIP() << why;
    }
    ASSERT_TRUE(
        other.Does([&] { return symlink(documents.c_str(), (data / "away").c_str()) == 0; }));
    const Files::Path away = data / "away";
    other.Keep([&] { renameat2(AT_FDCWD, user.c_str(), AT_FDCWD, away.c_str(), RENAME_EXCHANGE); });
    int linked = 0;
    int made = 0;
    // On a loaded machine the other's process may be slow to start.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int run = 0; run < 200 || (linked < 10 && std::chrono::steady_clock::now() < end); ++run) {
        struct stat status {};
        linked += lstat(user.c_str(), &status) == 0 && S_ISLNK(status.st_mode) ? 1 : 0;
        try {
            OwnFolder::Make(user / "Baked");
            ++made;
        } catch (const IoError& error) {
            EXPECT_THAT(error.what(), HasSubstr("data may be written to by other users"));
        }
    }
    other.Stop();
    EXPECT_GT(linked, 0) << "nothing was swapped, so this shows nothing";
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(std::filesystem::is_empty(documents));
}

TEST(OwnFolder, IsReachedThroughItsHandleWhateverBecomesOfItsName) {
    const Tests::TemporaryFolder folder;
    const OwnFolder own = OwnFolder::Make(folder.Path() / "own");
    const OwnFolder bake = own.MakeAfresh("bake-");
    std::filesystem::rename(bake.Where(), folder.Path() / "elsewhere");
    std::filesystem::create_directory_symlink(folder.Path() / "decoy", bake.Where());
    Files::Write(bake.Through() / "made", "x");
    EXPECT_EQ(Files::Read(folder.Path() / "elsewhere/made"), "x");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "decoy"));
    // Its name now leads to another, which is not put in anyone's place.
    EXPECT_THAT([&] { own.Replace(bake, "current"); },
                ThrowsMessage<IoError>(HasSubstr("is no longer the folder that was made there")));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "own/current"));
    std::filesystem::remove(bake.Where());
    std::filesystem::rename(folder.Path() / "elsewhere", bake.Where());

    own.Replace(bake, "current");
    EXPECT_EQ(Files::Read(folder.Path() / "own/current/made"), "x");
    const OwnFolder next = own.MakeAfresh("bake-");
    Files::Write(next.Through() / "made", "y");
    own.Replace(next, "current");
    EXPECT_EQ(Files::Read(folder.Path() / "own/current/made"), "y");
    // The old one is left beside it, under the new one's name.
    EXPECT_EQ(Files::Read(next.Where() / "made"), "x");
    EXPECT_THAT(own.Names(), testing::ElementsAre(next.Where().filename().string(), "current"));
}

TEST(OwnFolder, RemovesATreeAndTheLinksInItButNothingThatTheyLeadTo) {
    const Tests::TemporaryFolder folder;
    const Files::Path kept = folder.Write("kept/file", "kept");
    const OwnFolder own = OwnFolder::Make(folder.Path() / "own");
    folder.Write("own/old/a/b/file", "");
    std::filesystem::create_directory_symlink(folder.Path() / "kept",
                                              folder.Path() / "own/old/a/in");
    std::filesystem::create_symlink(kept, folder.Path() / "own/old/file");
    std::filesystem::create_directory_symlink(folder.Path() / "kept", folder.Path() / "own/top");
    own.Remove("old");
    own.Remove("top");
    own.Remove("never");
    EXPECT_TRUE(own.Names().empty());
    EXPECT_EQ(Files::Read(kept), "kept");
}

TEST(FolderLock, IsHeldAloneOnlyWhenNoOneElseHoldsIt) {
    const Tests::TemporaryFolder folder;
    const OwnFolder own = OwnFolder::Make(folder.Path() / "own");
    FolderLock first(own, "lock");
    {
        FolderLock second(own, "lock");
        ASSERT_TRUE(first.TryAlone());
        EXPECT_FALSE(second.TryAlone());
        first.Share(std::chrono::seconds(1));
        second.Share(std::chrono::seconds(1));
        EXPECT_FALSE(FolderLock(own, "lock").TryAlone());
    }
    EXPECT_TRUE(first.TryAlone());
    EXPECT_EQ(ModeOf(folder.Path() / "own/lock"), 0600u);

    // A holder that never lets go, as a stopped run would not, keeps the others waiting only so
    // long.
    FolderLock waiting(own, "lock");
    for (const auto& take : std::initializer_list<std::function<void()>>{
             [&] { waiting.Share(std::chrono::milliseconds(50)); },
             [&] { waiting.Alone(std::chrono::milliseconds(50)); }}) {
        EXPECT_THAT(take, ThrowsMessage<IoError>(HasSubstr(
                              "own/lock is held by another run of the game, which has not let it "
                              "go in 0.05 s")));
    }

    // A lock on a folder stays with it under another name, and goes with the holder.
    std::optional<FolderLock> bake(std::in_place, own.MakeInside("bake"));
    ASSERT_TRUE(bake->TryAlone());
    std::filesystem::rename(folder.Path() / "own/bake", folder.Path() / "own/renamed");
    EXPECT_FALSE(FolderLock(own.OpenInside("renamed")).TryAlone());
    bake.reset();
    EXPECT_TRUE(FolderLock(own.OpenInside("renamed")).TryAlone());
}

}  // namespace
}  // namespace Platform
