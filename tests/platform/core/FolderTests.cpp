/*
 * Checks that a Folder reaches nothing beyond the directory it holds, whatever links, renames,
 * deep trees or odd file kinds it meets, and that listings stop at their bounds. Tests on the
 * fixture run under both ways of resolving names, chosen by a static switch that has to be set
 * before the test body and put back after it. The listing tests at the end run outside the
 * fixture. Two tests lower the process's descriptor limit around the calls they examine and
 * restore it before checking the results.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/Errors.h"
#include "platform/core/Folder.h"
#include "tests/support/TemporaryFolder.h"

namespace Platform::Files {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
using Entry = Folder::Entry;
using Found = Folder::Found;

/// Runs each test once with the kernel resolving names where it can, and once step by step, as
/// on a kernel that cannot.
class FolderTest : public testing::TestWithParam<bool> {
protected:
    FolderTest() { Folder::SetKernelResolution(GetParam()); }
    // The switch belongs to no single Folder, so without this a step-by-step run would carry over
    // into tests outside the fixture.
    ~FolderTest() override { Folder::SetKernelResolution(true); }

    /// A pack beside a folder of the player's, with links of every kind.
    void MakePack() {
        secret = outside.Write("secret.txt", "the player's secret");
        pack.Write("Level/map.txt", "theirs");
        // Takes the target first and the link's name second. The target is stored as written, so a
        // relative one counts from the link's own folder: "map.txt" in Level/same.txt means
        // Level/map.txt.
        const auto link = [&](const std::string& target, const std::string& name) {
            std::filesystem::create_symlink(target, pack.Path() / name);
        };
        link("map.txt", "Level/same.txt");
        // Absolute, yet it points back into the pack, so it has to be followed and not refused for
        // its leading slash.
        link((pack.Path() / "Level/map.txt").string(), "Level/absolute.txt");
        link("../Level/./map.txt", "Level/around.txt");
        link("Level", "Inner");
        link(secret.string(), "Level/out.txt");
        // From Level, the first ".." reaches the pack and the second its parent. The secret is
        // found there as long as both temporary folders share that parent.
        link("../../" + outside.Path().filename().string() + "/secret.txt", "Level/climb.txt");
        link(outside.Path().string(), "Elsewhere");
        // /proc/self/root is a link the kernel provides to the process's root directory, so this
        // names the same secret by a detour.
        link("/proc/self/root" + secret.string(), "Level/magic.txt");
        link("/proc/self/cwd", "Level/cwd");
        // Points at itself, so following it never arrives at a file; the tests expect it to count
        // as missing, like the dangling link below.
        link("loop.txt", "Level/loop.txt");
        link("nothing.txt", "Level/dangling.txt");
    }

    const Tests::TemporaryFolder outside;
    const Tests::TemporaryFolder pack;
    // Empty until MakePack has run.
    Path secret;
};

TEST_P(FolderTest, ReadsOnlyWithinItselfFollowingTheLinksThatStayThere) {
    MakePack();
    const Folder folder = Folder::Open(pack.Path());
    // ".." applies after links are followed: Inner leads to Level, so "Inner/.." is the pack and
    // "Inner/../Level//map.txt" is a file. "Level/../../x" climbs one step too far and leads out
    // even though no x need exist. The empty name means the folder itself, hence Other.
    const struct {
        // A std::string and not a C string, because two names contain a nul. Their lengths are
        // given by hand: "Level/map.txt" is 13 characters, 14 with the nul.
        std::string name;
        Entry entry;
    } cases[] = {
        {"Level/map.txt", Entry::File},
        {"Level/same.txt", Entry::File},
        {"Level/absolute.txt", Entry::File},
        {"Level/around.txt", Entry::File},
        {"Inner/map.txt", Entry::File},
        {"Inner/../Level//map.txt", Entry::File},
        {"Level/out.txt", Entry::LeadsOut},
        {"Level/climb.txt", Entry::LeadsOut},
        {"Elsewhere/secret.txt", Entry::LeadsOut},
        {"Level/magic.txt", Entry::LeadsOut},
        {"Level/cwd/anything", Entry::LeadsOut},
        {"../" + outside.Path().filename().string() + "/secret.txt", Entry::LeadsOut},
        {"Level/../../x", Entry::LeadsOut},
        {secret.string(), Entry::LeadsOut},
        // The system ends a name at a nul: what follows must not hide a ".." before it.
        {std::string("..\0/", 4) + outside.Path().filename().string() + "/secret.txt",
         Entry::LeadsOut},
        {std::string("Level/map.txt\0", 14), Entry::LeadsOut},
        {"Level/loop.txt", Entry::Missing},
        {"Level/dangling.txt", Entry::Missing},
        {"Level/map.txt/x", Entry::Missing},
        {"Level", Entry::Other},
        {"", Entry::Other},
    };
    for (const auto& c : cases) {
        // Look, Find and Read have to agree on each name; a difference would let a caller pass a
        // check with one and get something else from another.
        EXPECT_EQ(folder.Look(c.name), c.entry) << c.name;
        EXPECT_EQ(folder.Find(c.name).What, c.entry) << c.name;
        if (c.entry == Entry::File) {
            EXPECT_EQ(folder.Read(c.name), "theirs") << c.name;
        } else {
            EXPECT_THROW(folder.Read(c.name), IoError) << c.name;
        }
    }
    EXPECT_THAT(
        [&] { folder.Read("Level/out.txt"); },
        ThrowsMessage<IoError>(HasSubstr(fmt::format("it leads out of {}", pack.Path().string()))));
    // A link to a folder is not walked into, as a listing of the folder's own tree.
    EXPECT_THAT(folder.List().Files, ElementsAre("Level/absolute.txt", "Level/around.txt",
                                                 "Level/map.txt", "Level/same.txt"));
    // A link is followed when it is itself the folder asked for, and the names are then relative
    // to that folder, without "Inner/" in front.
    EXPECT_THAT(folder.List("Inner").Files,
                ElementsAre("absolute.txt", "around.txt", "map.txt", "same.txt"));
    // A starting folder that leads out gives an empty list, not an exception.
    EXPECT_TRUE(folder.List("Elsewhere").Files.empty());
    const Listing listing = folder.List();
    // The looping and dangling links appear neither here nor among the files, and they add no line
    // either.
    EXPECT_THAT(listing.LeadingOut, ElementsAre("Elsewhere", "Level/climb.txt", "Level/cwd",
                                                "Level/magic.txt", "Level/out.txt"));
    // The message is evaluated only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(listing.Lines.empty()) << listing.Lines.front();
    EXPECT_TRUE(listing.Whole);
}

TEST_P(FolderTest, KeepsTheFolderItOpenedWhateverIsPutInItsPlace) {
    MakePack();
    const Folder folder = Folder::Open(pack.Path());
    const Path moved = pack.Path().string() + ".moved";
    // From here on the pack's old path is a link to the outside folder. A Folder that went back to
    // its path would find secret.txt there, so Missing shows that it works from the directory it
    // opened.
    std::filesystem::rename(pack.Path(), moved);
    std::filesystem::create_symlink(outside.Path(), pack.Path());
    EXPECT_EQ(folder.Read("Level/map.txt"), "theirs");
    EXPECT_EQ(folder.Look("secret.txt"), Entry::Missing);
    // An absolute link names the folder by the place it had when it was opened.
    EXPECT_EQ(folder.Read("Level/absolute.txt"), "theirs");
    // So does one handed over as a descriptor, named as the pack.
    const Folder handed = Folder::Adopt(Descriptor(dup(folder.Handle())), pack.Path());
    EXPECT_THAT(handed.List().Files, testing::Contains("Level/map.txt"));
    EXPECT_EQ(handed.Read("Level/absolute.txt"), "theirs");
    EXPECT_THAT([&] { handed.Read("secret.txt"); },
                ThrowsMessage<IoError>(HasSubstr((pack.Path() / "secret.txt").string())));
    // The link has to go first, as rename cannot put a directory in the place of a link.
    // Afterwards the pack is back where its TemporaryFolder expects it.
    std::filesystem::remove(pack.Path());
    std::filesystem::rename(moved, pack.Path());
    // A descriptor of an ordinary file is refused on adoption, and the message uses the name
    // passed in with it.
    EXPECT_THAT([&] { Folder::Adopt(Descriptor(open(secret.c_str(), O_RDONLY)), "handed"); },
                ThrowsMessage<IoError>(HasSubstr("handed: Not a directory")));
}

TEST_P(FolderTest, ReadsAFileWithinItsBoundAndNothingElse) {
    const Tests::TemporaryFolder root;
    root.Write("exact", std::string(1000, 'x'));
    // Opening a pipe for reading normally waits for a writer. There is none here, so a Read that
    // simply opened it would hang instead of reporting the file's kind.
    ASSERT_EQ(mkfifo((root.Path() / "pipe").c_str(), 0600), 0);
    const Folder folder = Folder::Open(root.Path());
    // The bound is inclusive: 1000 bytes pass a bound of 1000 and fail one of 999.
    EXPECT_EQ(folder.Read("exact", 1000).size(), 1000u);
    EXPECT_THAT([&] { folder.Read("exact", 999); },
                ThrowsMessage<TooLargeError>(AllOf(HasSubstr((root.Path() / "exact").string()),
                                                   HasSubstr("larger than 999 bytes"))));
    EXPECT_THAT([&] { folder.Read("pipe"); },
                ThrowsMessage<IoError>(HasSubstr("pipe: it is not a regular file")));
    EXPECT_THAT([&] { folder.Read("none"); },
                ThrowsMessage<IoError>(HasSubstr("none: No such file or directory")));
    EXPECT_THAT([&] { Folder::Open(root.Path() / "exact"); },
                ThrowsMessage<IoError>(HasSubstr("exact: Not a directory")));
    // A default-constructed Folder has nothing open and answers Missing without throwing.
    EXPECT_EQ(Folder().Look("exact"), Entry::Missing);
}

TEST_P(FolderTest, AWalkThroughADeepTreeLeavesDescriptorsForTheRestOfTheProgram) {
    // An absolute link within is walked step by step, whatever the kernel can do.
    const Tests::TemporaryFolder root;
    std::string deep;
    // 600 levels are twice the descriptors left free below, so a walk that kept one open per level
    // could not finish.
    for (int i = 0; i < 600; ++i) {
        deep += "d/";
    }
    root.Write(deep + "file.txt", "deep");
    root.Write("near/file.txt", "near");
    std::filesystem::create_symlink(root.Path() / deep / "file.txt", root.Path() / "deep.txt");
    std::filesystem::create_symlink(root.Path() / "near/file.txt", root.Path() / "near.txt");
    const Folder folder = Folder::Open(root.Path());

    // Room for a few hundred more descriptors than are open now, as a game might have.
    rlimit kept{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &kept), 0);
    rlimit low = kept;
    low.rlim_cur = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // The limit applies to descriptor numbers, not to how many are open, so it is set from the
        // highest number in use. If that is 7, the limit becomes 307 and 8 to 306 can still be
        // handed out.
        low.rlim_cur = std::max<rlim_t>(low.rlim_cur, std::stoul(entry.path().filename()));
    }
    low.rlim_cur += 300;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    const Found found = folder.Find("deep.txt");
    // Read straight after the deep walk, still under the low limit, to show that the walk gave its
    // descriptors back.
    const std::string near = folder.Read("near.txt");
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &kept), 0);

    EXPECT_EQ(found.What, Entry::Unreadable);
    // ENAMETOOLONG and not EMFILE: the walk has to stop at a bound of its own, before the
    // descriptors run out.
    EXPECT_EQ(found.Error, ENAMETOOLONG) << std::strerror(found.Error);
    EXPECT_EQ(near, "near");
}

/// Makes `depth` nested folders "d" below `root`, with a file at the bottom, without ever naming
/// a path longer than one folder.
void MakeNested(const Path& root, int depth) {
    // Holds the current bottom folder, and each step works relative to it. A failed ASSERT returns
    // from this helper only; the calling test goes on.
    Descriptor at(open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (int i = 0; i < depth; ++i) {
        ASSERT_EQ(mkdirat(at.Get(), "d", 0700), 0);
        // The right side is evaluated first, so the next folder is opened through the old
        // descriptor before the assignment replaces it.
        at = Descriptor(openat(at.Get(), "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        ASSERT_TRUE(at);
    }
    ASSERT_TRUE(Descriptor(openat(at.Get(), "bottom.txt", O_WRONLY | O_CREAT | O_CLOEXEC, 0600)));
}

TEST(FolderListing, StopsAtItsDepthWithALineAndKeepsDescriptorsForTheRest) {
    const Tests::TemporaryFolder root;
    root.Write("top.txt", "");
    // Just past the bound, where the file at the bottom would still be listed without it, and
    // far past it, where a walk that held every folder open would run out of descriptors.
    std::filesystem::create_directory(root.Path() / "near");
    std::filesystem::create_directory(root.Path() / "far");
    MakeNested(root.Path() / "near", MostFolderDepth + 1);
    MakeNested(root.Path() / "far", 1500);

    rlimit kept{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &kept), 0);
    rlimit low = kept;
    low.rlim_cur = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        low.rlim_cur = std::max<rlim_t>(low.rlim_cur, std::stoul(entry.path().filename()));
    }
    // Leaves room for a walk that holds one folder open per level down to the bound, with 40 to
    // spare, but far too little for the 1500 levels under "far".
    low.rlim_cur += MostFolderDepth + 40;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    const Listing listing = Folder::Open(root.Path()).List();
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &kept), 0);

    EXPECT_THAT(listing.Files, ElementsAre("top.txt"));
    // One line per branch that was cut off, in either order, since the order in which a directory
    // yields its entries is not fixed.
    EXPECT_THAT(listing.Lines,
                testing::UnorderedElementsAre(HasSubstr("far/d/d/"), HasSubstr("near/d/d/")));
    EXPECT_THAT(listing.Lines, testing::Each(HasSubstr("is not listed: it lies deeper than 128 "
                                                       "folders")));
    // Skipping what lies too deep leaves the listing whole, unlike the bounds in the next test,
    // which end it early.
    EXPECT_TRUE(listing.Whole);
}

TEST(FolderListing, EndsAtItsBoundsOrWhenToldWithWhatItFound) {
    const Tests::TemporaryFolder root;
    std::filesystem::create_directory(root.Path() / "many");
    for (int i = 0; i < 3000; ++i) {
        // Zero padding makes each listed name, such as "many/0042", exactly 9 bytes long, which
        // the names case below relies on.
        const Path file = root.Path() / fmt::format("many/{:04}", i);
        ASSERT_TRUE(Descriptor(open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600)));
    }
    const Folder folder = Folder::Open(root.Path());
    // The default bounds must leave room for all 3000 files, or the cut listings below would prove
    // nothing.
    EXPECT_EQ(folder.List().Files.size(), 3000u);

    const struct {
        const char* name;
        ListingBounds bounds;
        // An upper limit and not an exact count. For names it is 1000 / 9 = 111 whole names. A
        // Stop that says true from the start may still let up to 1024 files through, so it need
        // not be asked at every entry.
        size_t most;
        // Null where no line is expected: a listing that was told to stop ends without an
        // explanation.
        const char* line;
    } cases[] = {
        {"entries", {.Entries = 100}, 100, "holds more than 100 files and folders"},
        {"names", {.NameBytes = 1000}, 1000 / 9, "add up to more than 1000 bytes"},
        {"stopped", {.Stop = [] { return true; }}, 1024, nullptr},
    };
    for (const auto& c : cases) {
        const Listing listing = folder.List({}, c.bounds);
        EXPECT_FALSE(listing.Whole) << c.name;
        EXPECT_LE(listing.Files.size(), c.most) << c.name;
        // A listing cut short must still be in order, like a complete one.
        EXPECT_TRUE(std::ranges::is_sorted(listing.Files)) << c.name;
        if (c.line) {
            EXPECT_THAT(listing.Lines,
                        ElementsAre(AllOf(HasSubstr(root.Path().string()), HasSubstr(c.line))))
                << c.name;
        } else {
            EXPECT_TRUE(listing.Lines.empty()) << c.name;
        }
    }
}

// Without this the TEST_P bodies would not run at all. The lambda turns the parameter into the end
// of the test's name, so a failure shows which way of resolving was in use.
INSTANTIATE_TEST_SUITE_P(Resolution, FolderTest, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "ByKernel" : "StepByStep"; });

}  // namespace
}  // namespace Platform::Files
