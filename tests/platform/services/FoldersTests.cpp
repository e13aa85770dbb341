#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>

#include "platform/core/Errors.h"
#include "platform/services/folders/FolderLock.h"
#include "platform/services/folders/OwnFolder.h"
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

TEST(OwnFolder, IsMadeTheUsersAloneAndIsNeverALink) {
    const Tests::TemporaryFolder folder;
    const OwnFolder own = OwnFolder::Make(folder.Path() / "own");
    EXPECT_EQ(ModeOf(folder.Path() / "own"), 0700u);

    // One that a loose mask made, or that was opened up since, is closed again.
    std::filesystem::create_directory(folder.Path() / "own/open");
    ASSERT_EQ(chmod((folder.Path() / "own/open").c_str(), 0777), 0);
    own.MakeInside("open");
    EXPECT_EQ(ModeOf(folder.Path() / "own/open"), 0700u);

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
