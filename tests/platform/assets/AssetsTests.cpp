/*
 * Checks how assets are found, read, shared and loaded in batches. A test lays folders over the
 * game's own assets with PushRoot, where the folder stands for the leading Assets, and then asks
 * for addresses: the added root is tried first, file by file, and the game's own file is the
 * fallback. Pipes, links that lead out and, in a content-only root, code are passed over, and
 * several tests compare the logged errors as well.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <thread>

#include "platform/core/Folder.h"
#include "tests/support/SceneTest.h"

namespace Platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using AssetsTest = Tests::SceneTest;

TEST_F(AssetsTest, RootsAreSearchedFileByFile) {
    WriteAsset("Assets/T/a.lua.txt", "back");
    WriteAsset("Assets/T/sub/b.lua.txt", "back");
    WriteAsset("Assets/T/c.json", "{}");
    const Tests::TemporaryFolder front;
    front.Write("T/a.lua.txt", "front");
    // The front root's pattern picks files from both roots, its star reaches into sub, and the
    // name without a file is left out.
    front.Write("Labels.json", R"({"lua": ["Assets/T/*.lua.txt", "Assets/T/gone.txt"]})");
    Assets::PushRoot(front.Path());

    EXPECT_EQ(Assets::Load<TextAsset>("Assets/T/a.lua.txt")->Bytes, "front");
    EXPECT_EQ(Assets::Load<TextAsset>("Assets/T/sub/b.lua.txt")->Name, "b.lua");
    EXPECT_THAT(Assets::WithLabel("lua"),
                ElementsAre("Assets/T/a.lua.txt", "Assets/T/sub/b.lua.txt"));
    EXPECT_TRUE(Assets::WithLabel("other").empty());
}

TEST_F(AssetsTest, NoAddressLeavesItsRoot) {
    const Tests::TemporaryFolder outer;
    const std::string secret = outer.Write("secret.txt", "x");
    outer.Write("root/sub/open.txt", "x");
    Assets::PushRoot(outer.Path() / "root");
    // Shows that the root is in use, so that the refusals below come from the addresses and not
    // from a root that was not found.
    ASSERT_TRUE(Assets::Exists("Assets/sub/open.txt"));
    for (const std::string& address : std::vector<std::string>{
             "Assets/../secret.txt", "Assets/sub/../../secret.txt", "Assets/" + secret, secret}) {
        EXPECT_THROW(Assets::ReadBytes(address), IoError) << address;
    }
    EXPECT_TRUE(Assets::List("Assets/..").empty());
}

TEST_F(AssetsTest, AContentOnlyRootSuppliesNoCodeHoweverItIsAskedFor) {
    WriteAsset("Assets/Labels.json", R"({"code": ["Assets/Code/*"], "lua": ["Assets/Code/*"]})");
    WriteAsset("Assets/Code/main.txt", "ours");
    const Tests::TemporaryFolder pack;
    pack.Write("Code/main.txt", "theirs");
    pack.Write("Code/extra.txt", "theirs");
    // The pack tries to declare that nothing is code and to add a script of its own. Its
    // Labels.json counts as code itself, as CodeIn shows below, so neither takes effect.
    pack.Write("Labels.json", R"({"code": [], "lua": ["Assets/Level/*"]})");
    pack.Write("Level/map.txt", "theirs");
    // No address names it, so no check of addresses could tell it for code.
    pack.Write("Code/\x1b]0;title\a\x1b[2J.txt", "theirs");
    Assets::PushRoot(pack.Path(), Assets::RootUse::ContentOnly);

    // Four spellings of one file: comparing the bare text with Assets/Code/main.txt would miss the
    // doubled slash, the dot and the #part.
    for (const char* address : {"Assets/Code/main.txt", "Assets/Code//main.txt",
                                "Assets/./Code/main.txt", "Assets/Code/main.txt#part"}) {
        EXPECT_EQ(Assets::ReadBytes(address), "ours") << address;
    }
    EXPECT_EQ(Assets::ReadBytes("Assets/Level/map.txt"), "theirs");
    EXPECT_FALSE(Assets::Exists("Assets/Code/extra.txt"));
    EXPECT_THAT(Assets::List("Assets/Code"), ElementsAre("Assets/Code/main.txt"));
    EXPECT_THAT(Assets::WithLabel("lua"), ElementsAre("Assets/Code/main.txt"));
    EXPECT_THAT(Assets::CodeIn(pack.Path()),
                ElementsAre("Assets/Code/extra.txt", "Assets/Code/main.txt", "Assets/Labels.json"));
}

// A driver compiles a shader as it stands, and a few lines of macros can make it take gigabytes,
// so a pack from someone else draws with the game's own.
TEST_F(AssetsTest, TheGamesShadersAndTheirIncludesAreItsCode) {
    const std::vector<std::string> shaders = Assets::List("Assets/Shaders");
    // An empty list would let the loop below pass without checking anything, and this entry shows
    // that includes are listed too.
    ASSERT_THAT(shaders, testing::Contains("Assets/Shaders/Include/Common.glsl"));
    for (const std::string& address : shaders) {
        EXPECT_TRUE(Assets::IsCode(address)) << address;
    }
}

TEST_F(AssetsTest, ARootLaidOverIsReadOnlyWithinItselfThoughItLinksOut) {
    WriteAsset("Assets/Level/own.txt", "ours");
    const Tests::TemporaryFolder outside;
    const Files::Path secret = outside.Write("secret.txt", "the player's");
    const Tests::TemporaryFolder pack;
    pack.Write("Level/map.txt", "theirs");
    std::filesystem::create_symlink(secret, pack.Path() / "Level/own.txt");
    std::filesystem::create_symlink(outside.Path(), pack.Path() / "Elsewhere");
    std::filesystem::create_symlink(pack.Path() / "Level/map.txt", pack.Path() / "Level/same.txt");
    Assets::PushRoot(pack.Path());

    // A link out is passed over for the game's own file, or for none; one within stays a file.
    EXPECT_EQ(Assets::ReadBytes("Assets/Level/own.txt"), "ours");
    EXPECT_FALSE(Assets::Exists("Assets/Elsewhere/secret.txt"));
    EXPECT_THROW(Assets::ReadBytes("Assets/Elsewhere/secret.txt"), IoError);
    EXPECT_EQ(Assets::ReadBytes("Assets/Level/same.txt"), "theirs");
    EXPECT_THAT(Logged.Errors(),
                ElementsAre(HasSubstr("Level/own.txt is not used: it leads out of"),
                            HasSubstr("Elsewhere/secret.txt is not used: it leads out of")));
}

TEST_F(AssetsTest, APipeInAFilesPlaceIsPassedOverWithALineAndAFolderWithout) {
    WriteAsset("Assets/Level/pipe.txt", "ours");
    WriteAsset("Assets/Level/folder.txt", "ours");
    const Tests::TemporaryFolder pack;
    pack.Write("Level/folder.txt/inside.txt", "theirs");
    // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
    // does here, so a plain open would hang the test.
    ASSERT_EQ(mkfifo((pack.Path() / "Level/pipe.txt").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((pack.Path() / "Level/lone.txt").c_str(), 0600), 0);
    Assets::PushRoot(pack.Path(), Assets::RootUse::ContentOnly);

    for (const char* address : {"Assets/Level/pipe.txt", "Assets/Level/folder.txt"}) {
        EXPECT_TRUE(Assets::Exists(address)) << address;
        EXPECT_EQ(Assets::ReadBytes(address), "ours") << address;
    }
    // Nothing waits for a writer, whichever way it is asked for.
    EXPECT_FALSE(Assets::Exists("Assets/Level/lone.txt"));
    EXPECT_THROW(Assets::ReadBytes("Assets/Level/lone.txt"), IoError);
    EXPECT_THAT(Logged.Errors(),
                ElementsAre(HasSubstr("Level/pipe.txt is not used: it is not a regular file."),
                            HasSubstr("Level/lone.txt is not used: it is not a regular file.")));
}

TEST_F(AssetsTest, ARootLaidOverStaysTheFolderThatWasAddedWhateverTakesItsPlace) {
    const Tests::TemporaryFolder outside;
    outside.Write("Level/map.txt", "the player's");
    outside.Write("Level/other.txt", "the player's");
    const Tests::TemporaryFolder pack;
    pack.Write("Level/map.txt", "theirs");
    Assets::PushRoot(pack.Path());
    // After the rename the old path is a link to the player's files. The root goes on reading the
    // moved folder, so it is bound to the folder itself and not to its path; other.txt, which
    // exists only outside, stays unseen.
    const Files::Path moved = pack.Path().string() + ".moved";
    std::filesystem::rename(pack.Path(), moved);
    std::filesystem::create_symlink(outside.Path(), pack.Path());

    EXPECT_EQ(Assets::ReadBytes("Assets/Level/map.txt"), "theirs");
    EXPECT_FALSE(Assets::Exists("Assets/Level/other.txt"));
    EXPECT_THAT(Assets::List("Assets/Level"), ElementsAre("Assets/Level/map.txt"));
    std::filesystem::remove(pack.Path());
    std::filesystem::rename(moved, pack.Path());
}

/// Swaps `file` for a link to `target` and back, as fast as it can, until it is told to stop. The
/// file holds `bytes` whenever it is no link.
class LinkFlipper {
public:
    LinkFlipper(const Files::Path& file, std::string_view bytes, const Files::Path& target) {
        const std::string kept = file.string() + ".kept";
        Files::Write(kept, bytes);
        // The paths are captured by value, as the constructor's arguments may be gone while the
        // thread still runs.
        m_thread = std::thread([this, kept, file = file.string(), target = target.string()] {
            const std::string asFile = file + ".file", asLink = file + ".link";
            while (!m_stop) {
                // Both versions are made under a side name and then renamed over the file. A
                // rename replaces its target in one step, so a reader meets the link or the whole
                // file and no gap between them. The hard link to the kept copy brings its bytes
                // without a write that could be caught half done.
                symlink(target.c_str(), asLink.c_str());
                rename(asLink.c_str(), file.c_str());
                link(kept.c_str(), asFile.c_str());
                rename(asFile.c_str(), file.c_str());
                ++m_flips;
            }
        });
    }
    // The flag comes first, or the join would wait for ever. The loop checks it between full
    // rounds, so the plain file is what stays in place.
    ~LinkFlipper() {
        m_stop = true;
        m_thread.join();
    }
    LinkFlipper(const LinkFlipper&) = delete;
    LinkFlipper& operator=(const LinkFlipper&) = delete;

    int Flips() const { return m_flips; }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_flips{0};
    std::thread m_thread;
};

TEST_F(AssetsTest, AFileSwappedForALinkOutWhileItIsReadIsNeverReadThroughIt) {
    constexpr int Reads = 100'000;
    WriteAsset("Assets/Level/Trigger.lua.txt", "ours");
    const Tests::TemporaryFolder outside;
    const Files::Path secret = outside.Write("secret.txt", "the player's secret");
    const Tests::TemporaryFolder pack;
    const Files::Path script = pack.Write("Level/Trigger.lua.txt", "theirs");
    Assets::PushRoot(pack.Path(), Assets::RootUse::ContentOnly);

    // Both settings of path resolution are raced, as a swap that one withstands could still slip
    // through the other.
    for (const bool byKernel : {true, false}) {
        Files::Folder::SetKernelResolution(byKernel);
        // Counts outcomes by the bytes read or by the error's text, so the search for "secret"
        // below covers the outside file's contents and its name in a message alike.
        std::map<std::string, int> seen;
        {
            const LinkFlipper flipper(script, "theirs", secret);
            for (int i = 0; i < Reads; ++i) {
                try {
                    ++seen[Assets::ReadBytes("Assets/Level/Trigger.lua.txt")];
                } catch (const IoError& error) {
                    ++seen[error.what()];
                }
            }
            EXPECT_GT(flipper.Flips(), 1000);
        }
        for (const auto& [what, count] : seen) {
            EXPECT_THAT(what, Not(HasSubstr("secret"))) << count << " times";
        }
        // Both sides of the flip were met: the pack's file, and the game's own in place of
        // the link.
        EXPECT_GT(seen["theirs"], 0);
        EXPECT_GT(seen["ours"], 0);
    }
    // The setting outlives the test, so it is put back for those that follow.
    Files::Folder::SetKernelResolution(true);
    // One line for 200,000 reads over both passes: a file that is passed over again and again is
    // reported once.
    EXPECT_THAT(Logged.Errors(),
                ElementsAre(HasSubstr("Level/Trigger.lua.txt is not used: it leads out of")));
}

TEST_F(AssetsTest, AnAssetIsSharedUntilItsLastOwnerLetsGo) {
    WriteAsset("Assets/a.txt", "old");
    auto held = Assets::Load<TextAsset>("Assets/a.txt");
    WriteAsset("Assets/a.txt", "new");
    // The rewritten file makes no difference while `held` keeps the loaded asset alive; once the
    // last owner lets go, the next load reads anew.
    EXPECT_EQ(Assets::Load<TextAsset>("Assets/a.txt"), held);
    held.reset();
    EXPECT_EQ(Assets::Load<TextAsset>("Assets/a.txt")->Bytes, "new");
}

struct Recipe {
    static void Describe(FieldTable<Recipe>& table) { table.Field("Eggs", &Recipe::Eggs); }

    int Eggs = 0;
};

TEST_F(AssetsTest, ABatchAnswersEveryAddressInOrderNextFrame) {
    Assets::RegisterRecordLoader<Recipe>();
    WriteAsset("Assets/good.json", R"({"Eggs": 3})");
    WriteAsset("Assets/bad.json", R"({"Eggs": "three"})");
    std::vector<int> eggs;
    // The good address stands twice, and both answers are one shared record. The missing file and
    // the one whose Eggs is text answer with null, noted as -1, in the places where they were
    // asked for.
    const auto request = Assets::LoadAllAsync<Recipe>(
        {"Assets/missing.json", "Assets/good.json", "Assets/bad.json", "Assets/good.json"},
        [&](const std::string&, const auto& recipe) {
            eggs.push_back(recipe ? recipe->Eggs : -1);
        });
    EXPECT_FALSE(request.IsDone());
    RunFrames();
    EXPECT_THAT(eggs, ElementsAre(-1, 3, -1, 3));
    EXPECT_EQ(request.Result().at(1), request.Result().at(3));
    EXPECT_FALSE(request.Succeeded());
    EXPECT_THAT(Logged.Errors(), ElementsAre(HasSubstr("Assets/bad.json: Eggs")));
}

TEST_F(AssetsTest, AFileIsReadOnlyUpToTheBoundOfItsKindAndAWaitingTaskLearnsWhy) {
    constexpr uint64_t MiB = uint64_t{1} << 20;
    // Bounds differ by kind and include their last byte: a .json passes at 16 MiB and fails one
    // byte later, while a .wav still passes at 40 MiB.
    const struct {
        const char* address;
        uint64_t size;
        bool taken;
    } cases[] = {{"Assets/Unit.json", 16 * MiB, true},
                 {"Assets/Unit.json", 16 * MiB + 1, false},
                 {"Assets/Music.wav", 40 * MiB, true},
                 {"Assets/Music.ogg", 64 * MiB + 1, false}};
    for (const auto& c : cases) {
        WriteAsset(c.address, "");
        // Sets the length without writing the bytes, so the large cases stay quick to make.
        std::filesystem::resize_file(*Assets::Locate(c.address), c.size);
        if (c.taken) {
            EXPECT_EQ(Assets::ReadBytes(c.address).size(), c.size);
        } else {
            // Assets/ is seven characters long, so the message has to hold what follows it, such
            // as Unit.json.
            EXPECT_THAT([&] { Assets::ReadBytes(c.address); },
                        testing::ThrowsMessage<TooLargeError>(HasSubstr(c.address + 7)));
        }
    }

    // Unit.json is still one byte too long from the second case, so the task fails and keeps the
    // error for whoever waits on it.
    const auto request = Assets::LoadAsync<TextAsset>("Assets/Unit.json");
    RunFrames();
    EXPECT_FALSE(request.Succeeded());
    EXPECT_THROW(std::rethrow_exception(request.Exception()), TooLargeError);
}

}  // namespace
}  // namespace Platform
