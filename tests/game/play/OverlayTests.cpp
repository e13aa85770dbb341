#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <regex>

#include "platform/core/Descriptor.h"
#include "platform/core/Text.h"
#include "tests/game/play/GameTest.h"
#include "tests/support/OtherAccount.h"

namespace Tests {
namespace {

namespace Files = Platform::Files;
using testing::HasSubstr;
using testing::Not;

std::string Battle(std::string_view level, std::string_view more = "") {
    return fmt::format("--level {} --display none --frame-time 0.0166667 --autoplay {}", level,
                       more);
}

/// The tests that need the player's group to be the player's own, and the one that makes an account
/// in it, take turns while they run: ctest runs the tests of one program side by side, and the
/// account would make the group another's for every test that runs meanwhile.
class TurnWithThePlayersGroup {
public:
    TurnWithThePlayersGroup()
        : m_lock(open((std::filesystem::temp_directory_path() / "tarnwick-tests-players-group.lock")
                          .c_str(),
                      O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (m_lock) {
            flock(m_lock.Get(), LOCK_EX);
        }
    }

private:
    Files::Descriptor m_lock;
};

/// Empty when the user's primary group bears their name and nobody else is in it, neither listed
/// nor by having it as their own primary group; else why not.
std::string WhyTheUserHasNoGroupOfTheirOwn() {
    const passwd* user = getpwuid(geteuid());
    if (!user) {
        return "the user has no account";
    }
    const std::string name = user->pw_name;
    const gid_t gid = user->pw_gid;
    const group* own = getgrgid(gid);
    if (!own || name != own->gr_name || *own->gr_mem != nullptr) {
        return "the user's primary group is not one of their own";
    }
    setpwent();
    std::string other;
    while (const passwd* account = getpwent()) {
        if (account->pw_gid == gid && name != account->pw_name) {
            other = account->pw_name;
            break;
        }
    }
    endpwent();
    return other.empty() ? "" : "the account " + other + " has the user's group as its own";
}

class OverlayTest : public GameTest {
protected:
    /// A copy of the first level in the pack mine/, played once, and the folders of its bake.
    struct BakedCopy {
        std::string Level;
        std::string Hash;
        /// The user's folder of bakes, and the one in it of this pack.
        Files::Path Baked;
        Files::Path Overlays;
    };

    BakedCopy BakeCopy() const {
        BakedCopy copy{.Level = "Campaign/World02/MyLevel"};
        CopyLevel(Level01, "mine/Bundles/Levels/" + copy.Level);
        copy.Hash = PlayCleanly(Battle(copy.Level, "--assets mine"))["stateHash"];
        copy.Baked = Folder.Path() / "home/Tarnwick/Baked";
        std::vector<std::string> folders;
        for (const auto& entry : std::filesystem::directory_iterator(copy.Baked)) {
            folders.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(folders.size(), 1);
        if (!folders.empty()) {
            copy.Overlays = copy.Baked / folders[0];
        }
        return copy;
    }

    /// Plays the copy, whose start must stop with the line that gives `reason`.
    void ExpectNotBaked(const std::string& level, const std::string& environment,
                        const std::string& reason) const {
        const Result result = Play(Battle(level, "--assets mine"), environment);
        EXPECT_EQ(result.Status, 1);
        EXPECT_EQ(result.Report["outcome"], "load-failed");
        EXPECT_THAT(result.ErrorOutput, testing::HasSubstr("tarnwick: The maps of mine are not "
                                                           "baked: "));
        EXPECT_THAT(result.ErrorOutput, testing::HasSubstr(reason));
        EXPECT_THAT(result.ErrorOutput, testing::Not(testing::HasSubstr("planted")));
    }

    /// Copies a shipped level's own files, and nothing that the build makes of them.
    void CopyLevel(const std::string& level, const std::string& to) const {
        const Files::Path from = Files::SourceAssets() / "Bundles/Levels" / level;
        for (const std::string& name : Files::List(from)) {
            Folder.Write(to + "/" + name, Files::Read(from / name));
        }
    }
};

TEST_F(OverlayTest, ACopiedLevelPlaysAsTheOriginalAndFollowsEditsToItsMap) {
    const std::string copy = "Campaign/World02/MyLevel";
    CopyLevel(Level01, "mine/Bundles/Levels/" + copy);
    const auto original = PlayCleanly(Battle(Level01));
    const auto copied = PlayCleanly(Battle(copy, "--assets mine"));
    EXPECT_EQ(copied["outcome"], "victory");
    EXPECT_EQ(copied["stateHash"], original["stateHash"]);

    // A bake by hand beside the map, as before the game baked, is older than the map's edit.
    const Files::Path baked = Files::GeneratedAssets() / "Bundles/Levels" / Level01;
    for (const std::string& name : Files::List(baked)) {
        Folder.Write("mine/Bundles/Levels/" + copy + "/" + name, Files::Read(baked / name));
    }
    // The creeps now come on the road two units further in.
    const std::string map = "mine/Bundles/Levels/" + copy + "/Level.map.json";
    const std::string text = Files::Read(Folder.Path() / map);
    Folder.Write(map, std::regex_replace(text, std::regex(R"(\[\[3, 19.5\])"), "[[5, 19.5]"));
    const auto edited = PlayCleanly(Battle(copy, "--assets mine"));
    EXPECT_EQ(edited["outcome"], "victory");
    EXPECT_NE(edited["stateHash"], original["stateHash"]);
}

TEST_F(OverlayTest, AMapThatCannotBeBakedStopsTheStartNamingItsFileOnce) {
    const std::string copy = "Campaign/World02/MyLevel";
    const std::string map = "mine/Bundles/Levels/" + copy + "/Level.map.json";
    CopyLevel(Level01, "mine/Bundles/Levels/" + copy);
    const std::string text = Files::Read(Folder.Path() / map);
    const struct {
        const char* name;
        std::string map;
        const char* reason;
    } cases[] = {
        {"LaneOffTheRoad", std::regex_replace(text, std::regex(R"(\[\[3, 19.5\])"), "[[3, 12]"),
         "\"Road\" is off the road"},
        {"ShortRow",
         std::regex_replace(text, std::regex(R"("22222222222FFF2F;CDDDDCC.s~~~~~~")"),
                            R"("22222222222FFF2F;CDDDDCC.s~~~~~")"),
         "Ground needs rows of one length, but row 5 (z 27) has 31 points and the rows above it "
         "32"},
        {"LaneOutsideTheMap", std::regex_replace(text, std::regex(R"(\[\[3, 19.5\])"), "[[3, -4]"),
         "the lane \"Road\" has the point (3, -4) outside the map (x 0 to 31, z 0 to 31)"},
        {"JsonSyntax", std::regex_replace(text, std::regex(R"("Seed": 1,)"), R"("Seed": 1)"),
         "parse error at line 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folder.Write(map, c.map);
        const Result result = Play(Battle(copy, "--assets mine"));
        EXPECT_EQ(result.Status, 1);
        EXPECT_EQ(result.Report["outcome"], "load-failed");
        const std::string line =
            fmt::format("tarnwick: baker: Bundles/Levels/{}/Level.map.json: ", copy);
        EXPECT_THAT(result.ErrorOutput, testing::HasSubstr(line));
        EXPECT_THAT(result.ErrorOutput, testing::HasSubstr(c.reason));
        EXPECT_THAT(result.ErrorOutput,
                    testing::Not(testing::HasSubstr("Level.map.json: Bundles")));
    }
}

TEST_F(OverlayTest, ALevelStartedFromTheMenusBakesItsOwnMapAsItStarts) {
    // Two levels of one pack, one whose map cannot be baked. A bake of the whole pack at the start
    // would fail on it whichever level is played; each start bakes only its own level's map.
    CopyLevel(Level01, "mine/Bundles/Levels/Campaign/World02/MyLevel");
    CopyLevel(Level01, "mine/Bundles/Levels/Campaign/World02/Broken");
    const std::string broken = "mine/Bundles/Levels/Campaign/World02/Broken/Level.map.json";
    Folder.Write(broken, std::regex_replace(Files::Read(Folder.Path() / broken),
                                            std::regex(R"("Seed": 1,)"), R"("Seed": 1)"));
    // The launch's tap, then the button of the campaign's one card.
    Folder.Write("input.json", R"([{"frame": 30, "click": [640, 360]},
                                   {"frame": 100, "click": [357, 123]}])");
    const std::string menus =
        "--assets mine --display none --frame-time 0.05 --frames 200 --input input.json";
    const auto campaignOf = [&](std::string_view level) {
        Folder.Write("mine/Bundles/Data/Campaign.json",
                     fmt::format(R"({{"worlds": [{{"path": "Campaign/World02",
                                    "levels": [{{"path": "{}", "displayName": "Mine"}}]}}]}})",
                                 level));
    };

    campaignOf("MyLevel");
    const Result played = Play(menus);
    EXPECT_EQ(played.Status, 0) << played.ErrorOutput;
    EXPECT_EQ(played.Report["errors"], 0) << played.ErrorOutput;
    EXPECT_GT(played.Report["peakUnits"].get<int>(), 0) << "the battle never began";
    EXPECT_THAT(played.ErrorOutput, Not(HasSubstr("Broken")));
    const Files::Path baked = Folder.Path() / "home/Tarnwick/Baked";
    ASSERT_TRUE(std::filesystem::is_directory(baked));
    const Files::Path levels =
        std::filesystem::directory_iterator(baked)->path() / "current/Bundles/Levels";
    EXPECT_TRUE(Files::Exists(levels / "Campaign/World02/MyLevel/Waypoints.json"));
    EXPECT_FALSE(std::filesystem::exists(levels / "Campaign/World02/Broken"));

    // Its own failure is the level's, told as it is started and counted once; the menus go on.
    campaignOf("Broken");
    const Result refused = Play(menus);
    EXPECT_EQ(refused.Status, 0) << refused.ErrorOutput;
    EXPECT_THAT(refused.ErrorOutput,
                HasSubstr("tarnwick: The level could not be loaded. baker: "
                          "Bundles/Levels/Campaign/World02/Broken/Level.map.json: "));
    EXPECT_EQ(refused.Report["errors"], 1) << refused.ErrorOutput;
    EXPECT_EQ(refused.Report["peakUnits"], 0);
}

TEST_F(OverlayTest, MapsAreBakedOnlyIntoAFolderThatNoOneElseCouldHaveFilled) {
    const BakedCopy copy = BakeCopy();
    const Files::Path& baked = copy.Baked;
    const Files::Path overlays = copy.Overlays;
    // Found before the overlay's own script, were the last bake searched as it stands.
    const std::string planted = "current/Bundles/Levels/" + copy.Level + "/Trigger.lua.txt";
    const auto plant = [&] { Files::Write(overlays / planted, "error('planted')"); };

    plant();
    EXPECT_EQ(PlayCleanly(Battle(copy.Level, "--assets mine"))["stateHash"], copy.Hash);
    EXPECT_FALSE(Files::Exists(overlays / planted));

    // The game's own folders are its alone, whatever mask or hand opened them up.
    for (const Files::Path& folder : {baked, overlays}) {
        ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    }
    EXPECT_EQ(PlayCleanly(Battle(copy.Level, "--assets mine"))["stateHash"], copy.Hash);
    for (const Files::Path& folder : {baked, overlays}) {
        struct stat status {};
        ASSERT_EQ(stat(folder.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700u) << folder;
    }

    const struct {
        const char* name;
        std::function<void()> prepare;
        std::string environment;
        const char* reason;
    } cases[] = {
        {"NoUserFolder", [] {}, "env -u XDG_DATA_HOME -u HOME",
         "there is no user data folder to bake them into"},
        // Another user could rename the user's folder away, and put one of theirs in its place.
        {"AFolderAboveIsWritableByOthers",
         [&] {
             std::filesystem::create_directories(Folder.Path() / "shared");
             ASSERT_EQ(chmod((Folder.Path() / "shared").c_str(), 0777), 0);
         },
         fmt::format("XDG_DATA_HOME='{}/shared/data'", Folder.Path().string()),
         "shared may be written to by other users, and so could have what lies below it swapped"},
        // The link is the user's own, but where it leads is not.
        {"ALinkAboveLeadsWhereOthersMayWrite",
         [&] {
             std::filesystem::create_directories(Folder.Path() / "open");
             std::filesystem::create_directory_symlink("open", Folder.Path() / "link");
             ASSERT_EQ(chmod((Folder.Path() / "open").c_str(), 0777), 0);
         },
         fmt::format("XDG_DATA_HOME='{}/link/data'", Folder.Path().string()),
         "open may be written to by other users"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        ExpectNotBaked(copy.Level, c.environment, c.reason);
    }

    // Without a map there is nothing to bake, nor any folder to search, wherever that would be.
    const std::string script = fmt::format("Bundles/Levels/{}/Trigger.lua.txt", Level01);
    Folder.Write("mapless/" + script, Files::Read(Files::SourceAssets() / script));
    for (const std::string& environment :
         {std::string("env -u XDG_DATA_HOME -u HOME"),
          fmt::format("XDG_DATA_HOME='{}/shared/data'", Folder.Path().string())}) {
        SCOPED_TRACE(environment);
        // Without a home, the preferences are forgotten, and that is logged.
        const Result result = Play(Battle(Level01, "--assets mapless --frames 100"), environment);
        EXPECT_EQ(result.Status, 0) << result.ErrorOutput;
        EXPECT_THAT(result.ErrorOutput, testing::Not(testing::HasSubstr("not baked")));
    }
}

TEST_F(OverlayTest, MapsAreNotBakedIntoAFolderOfAnotherUser) {
    const BakedCopy copy = BakeCopy();
    if (chmod(copy.Baked.c_str(), 0700) != 0 || chown(copy.Baked.c_str(), 65534, 65534) != 0) {
        GTEST_SKIP() << "the folder cannot be given to another user: " << std::strerror(errno);
    }
    ExpectNotBaked(copy.Level, "", "Baked belongs to another user");
    ASSERT_EQ(chown(copy.Baked.c_str(), geteuid(), getegid()), 0);
}

// Where each user has a group of their own, their folders are often writable by it.
TEST_F(OverlayTest, MapsAreBakedIntoAFolderThatOnlyTheUsersOwnGroupMayWrite) {
    const TurnWithThePlayersGroup turn;
    if (const std::string why = WhyTheUserHasNoGroupOfTheirOwn(); !why.empty()) {
        GTEST_SKIP() << why;
    }
    const BakedCopy copy = BakeCopy();
    std::filesystem::create_directories(Folder.Path() / "grouped");
    ASSERT_EQ(chmod((Folder.Path() / "grouped").c_str(), 0775), 0);
    ASSERT_EQ(chown((Folder.Path() / "grouped").c_str(), geteuid(), getegid()), 0);
    EXPECT_EQ(PlayCleanly(Battle(copy.Level, "--assets mine"),
                          fmt::format("XDG_DATA_HOME='{}/grouped/data'",
                                      Folder.Path().string()))["stateHash"],
              copy.Hash);
}

/// Over and over, every folder at `depth` below `top` is renamed away and a link to `target` put
/// in its place; returns how often that was done.
int SwapFoldersForLinks(const Files::Path& top, int depth, const Files::Path& target) {
    int swapped = 0;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(top, error), end; it != end;
         it.increment(error)) {
        if (it.depth() + 1 == depth && it->is_directory(error) && !it->is_symlink(error) &&
            !it->path().filename().string().ends_with(".gone")) {
            const Files::Path gone = it->path().string() + ".gone";
            std::filesystem::rename(it->path(), gone, error);
            if (!error) {
                std::filesystem::create_directory_symlink(target, it->path(), error);
                swapped += error ? 0 : 1;
            }
            it.disable_recursion_pending();
        }
    }
    return swapped;
}

TEST_F(OverlayTest, AnAccountPrimarilyInThePlayersGroupCanNeitherFillNorSwapTheBake) {
    const TurnWithThePlayersGroup turn;
    // Without the group's entry listing it, as `useradd -g` makes one.
    Tests::OtherAccount intruder(getegid());
    if (!intruder.WhyNot().empty()) {
        GTEST_SKIP() << "An account in the player's group is not tried: " << intruder.WhyNot();
    }
    ASSERT_EQ(chmod(Folder.Path().c_str(), 0755), 0) << "so that the account may reach in";
    const std::string copy = "Campaign/World02/MyLevel";
    CopyLevel(Level01, "mine/Bundles/Levels/" + copy);
    const std::string hash = PlayCleanly(Battle(copy, "--assets mine"))["stateHash"];

    // A folder above that the group may write to is one that the account could swap.
    const Files::Path grouped = Folder.Path() / "grouped";
    std::filesystem::create_directories(grouped);
    ASSERT_EQ(chmod(grouped.c_str(), 0775), 0);
    EXPECT_TRUE(intruder.Does([&] { return mkdir((grouped / "theirs").c_str(), 0755) == 0; }));
    const Result refused = Play(Battle(copy, "--assets mine"),
                                fmt::format("XDG_DATA_HOME='{}/data'", grouped.string()));
    EXPECT_EQ(refused.Report["outcome"], "load-failed");
    EXPECT_THAT(refused.ErrorOutput,
                HasSubstr("grouped may be written to by other users, and so could have what lies "
                          "below it swapped"));

    // The game's own folders, opened to the group by another hand: the account may write there
    // until the game starts, and from then on it finds them closed.
    const Files::Path user = Folder.Path() / "home/Tarnwick";
    const Files::Path baked = user / "Baked";
    for (const Files::Path& folder : {user.parent_path(), user}) {
        ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    }
    for (const auto& entry : std::filesystem::directory_iterator(baked)) {
        ASSERT_EQ(chmod(entry.path().c_str(), 0770), 0);
    }
    ASSERT_EQ(chmod(baked.c_str(), 0770), 0);
    EXPECT_TRUE(intruder.Does([&] { return mkdir((baked / "theirs").c_str(), 0755) == 0; }));
    const Files::Path documents = Folder.Path() / "Documents";
    std::filesystem::create_directories(documents);
    intruder.Keep([&] { SwapFoldersForLinks(baked, 2, documents); });
    for (int run = 0; run < 4; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(PlayCleanly(Battle(copy, "--assets mine"))["stateHash"], hash);
    }
    intruder.Stop();
    EXPECT_TRUE(std::filesystem::is_empty(documents));
    struct stat status {};
    ASSERT_EQ(stat(baked.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST_F(OverlayTest, ABakeSwappedForALinkWhileTheGameRunsChangesNothing) {
    const std::string copy = "Campaign/World02/MyLevel";
    CopyLevel(Level01, "mine/Bundles/Levels/" + copy);
    const std::string hash = PlayCleanly(Battle(copy, "--assets mine"))["stateHash"];
    const Files::Path baked = Folder.Path() / "home/Tarnwick/Baked";
    const Files::Path documents = Folder.Path() / "Documents";
    std::filesystem::create_directories(documents);

    // The player's own hand, or anyone's who got past the checks: what the game made, and so what
    // it plays, is the folder that it holds open.
    std::atomic<bool> running = true;
    std::atomic<int> swapped = 0;
    std::thread swapper([&] {
        while (running) {
            swapped += SwapFoldersForLinks(baked, 2, documents);
        }
    });
    // A draft swapped between its making and its opening cannot be told from another's folder, so
    // that start is refused; any other plays its own bake.
    for (int run = 0; run < 4; ++run) {
        SCOPED_TRACE(run);
        const Result result = Play(Battle(copy, "--assets mine"));
        if (result.Status == 0) {
            EXPECT_EQ(result.Report["stateHash"], hash);
        } else {
            EXPECT_EQ(result.Status, 1);
            EXPECT_EQ(result.Report["outcome"], "load-failed") << result.ErrorOutput;
        }
    }
    running = false;
    swapper.join();
    EXPECT_GT(swapped, 0) << "nothing was swapped, so this shows nothing";
    EXPECT_TRUE(std::filesystem::is_empty(documents));
}

TEST_F(OverlayTest, APackThatItsOwnerSwapsForAnotherWhileItStartsIsReadWholeFromOneOfThem) {
    Tests::OtherAccount owner;
    if (!owner.WhyNot().empty()) {
        GTEST_SKIP() << "A pack of another user is not tried: " << owner.WhyNot();
    }
    // The owner's folder holds their pack and another whose one map, of another name, cannot be
    // baked; both are theirs, and readable by the player.
    ASSERT_EQ(chmod(Folder.Path().c_str(), 0755), 0) << "so that the owner may reach in";
    const Files::Path theirs = Folder.Path() / "theirs";
    const std::string level = "Campaign/World02/Pack";
    CopyLevel(Level01, "theirs/pack/Bundles/Levels/" + level);
    Folder.Write("theirs/other/Bundles/Levels/" + level + "/Other.map.json",
                 R"({"Ground": "of the other folder"})");
    std::filesystem::create_directory_symlink(theirs / "other", theirs / "link");
    const passwd* account = getpwuid(owner.Id());
    ASSERT_NE(account, nullptr);
    const gid_t group = account->pw_gid;
    ASSERT_EQ(lchown(theirs.c_str(), owner.Id(), group), 0);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(theirs)) {
        ASSERT_EQ(lchown(entry.path().c_str(), owner.Id(), group), 0) << entry.path();
        if (!entry.is_symlink()) {
            ASSERT_EQ(chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644), 0);
        }
    }
    ASSERT_EQ(chmod(theirs.c_str(), 0755), 0);

    // The owner trades the pack's name between its folder and the link, as fast as they can, and
    // counts each trade where the player's runs can see it.
    void* shared = mmap(nullptr, sizeof(std::atomic<long>), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    const std::unique_ptr<void, std::function<void(void*)>> unmap(
        shared, [](void* memory) { munmap(memory, sizeof(std::atomic<long>)); });
    auto& swaps = *new (shared) std::atomic<long>(0);
    const Files::Path pack = theirs / "pack";
    const Files::Path link = theirs / "link";
    owner.Keep([&] {
        if (renameat2(AT_FDCWD, pack.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE) == 0) {
            ++swaps;
        }
    });

    // Each start lists one of the two and bakes what that one holds: it plays the pack, or names
    // the other's map. Had the baker been sent to the other folder than the one listed, it would
    // have been asked for a map that is in none of its roots.
    const std::string options = fmt::format(
        "--assets theirs/pack --level {} --display none --frame-time 0.0166667 "
        "--autoplay --frames 60",
        level);
    int runs = 0, played = 0, refused = 0;
    std::vector<std::string> mixed;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (runs < 24 && std::chrono::steady_clock::now() < end) {
        ++runs;
        const Result result = Play(options);
        if (result.Status == 0 && result.Report["outcome"] == "unfinished" &&
            result.Report["errors"] == 0) {
            ++played;
        } else if (result.Status == 1 && result.Report["outcome"] == "load-failed" &&
                   result.ErrorOutput.find(level + "/Other.map.json: ") != std::string::npos &&
                   result.ErrorOutput.find("is in none of") == std::string::npos) {
            ++refused;
        } else {
            mixed.push_back(result.ErrorOutput);
        }
    }
    owner.Stop();
    EXPECT_GT(swaps.load(), 0) << "the owner swapped nothing, so this shows nothing";
    EXPECT_TRUE(mixed.empty()) << mixed.size() << " of " << runs
                               << " runs mixed the two, such as:\n"
                               << (mixed.empty() ? "" : mixed.front());
    // Both were seen, so the trades reached the starts.
    EXPECT_GT(played, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(OverlayTest, GamesStartedTogetherOnOnePackEachPlayTheirOwnBake) {
    const std::string copy = "Campaign/World02/MyLevel";
    CopyLevel(Level01, "mine/Bundles/Levels/" + copy);
    const std::string options = Battle(copy, "--assets mine --frames 1800");
    const std::string hash = PlayCleanly(options)["stateHash"];
    const auto program = Files::GeneratedAssets().parent_path() / "tarnwick";
    // A second game that emptied the first one's bake while it was read did so within 300 ms of
    // its start, in about one pair of three.
    for (int pair = 0; pair < 16; ++pair) {
        const double apart = pair * 0.02;
        SCOPED_TRACE(fmt::format("{} s apart", apart));
        const std::string game =
            fmt::format("XDG_DATA_HOME=home '{}' {}", program.string(), options);
        const std::string command = fmt::format(
            "cd '{}' && {{ {} --report 1.json >1.out 2>1.err & sleep {}; {} --report 2.json "
            ">2.out 2>2.err; wait; }}",
            Folder.Path().string(), game, apart, game);
        ASSERT_EQ(std::system(command.c_str()), 0);
        for (const char* which : {"1", "2"}) {
            const Files::Path report = Folder.Path() / fmt::format("{}.json", which);
            ASSERT_TRUE(Files::Exists(report)) << which;
            const Platform::Json played = Platform::ParseJson(Files::Read(report));
            EXPECT_EQ(played["outcome"], "unfinished") << which;
            EXPECT_EQ(played["errors"], 0) << which;
            EXPECT_EQ(played["stateHash"], hash) << which;
            std::filesystem::remove(report);
        }
    }
}

TEST_F(OverlayTest, ABakeThatCannotBeWrittenIsNamedByTheFolderThatALevelMakerFinds) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only the superuser can make a file system small enough to fill";
    }
    const std::string copy = "Campaign/World02/MyLevel";
    CopyLevel(Level01, "mine/Bundles/Levels/" + copy);
    const Files::Path full = Folder.Path() / "full";
    std::filesystem::create_directories(full);
    // Room for the folders, not for the terrain that the map makes.
    const std::string mount = fmt::format("mount -t tmpfs -o size=64k tmpfs '{}'", full.string());
    if (std::system(mount.c_str()) != 0) {
        GTEST_SKIP() << "a small file system cannot be made here";
    }
    const Result result =
        Play(Battle(copy, "--assets mine"), fmt::format("XDG_DATA_HOME='{}'", full.string()));
    const std::string unmount = fmt::format("umount '{}'", full.string());
    ASSERT_EQ(std::system(unmount.c_str()), 0);
    EXPECT_EQ(result.Report["outcome"], "load-failed");
    EXPECT_THAT(result.ErrorOutput,
                testing::ContainsRegex(fmt::format(
                    "tarnwick: baker: Bundles/Levels/{}/Level.map.json: .*{}/Tarnwick/Baked/"
                    "mine-[0-9a-f]+/bake-[a-z0-9]+/Bundles/.*: No space left on device",
                    copy, full.string())));
    EXPECT_THAT(result.ErrorOutput, testing::Not(HasSubstr("/proc/self/fd")));
}

/// The inode of what `path` names, or 0 when it names nothing.
ino_t InodeOf(const Files::Path& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

TEST_F(OverlayTest, WhatARunLeavesInTheBakeFolderGoesAsSoonAsNoRunReadsIt) {
    const std::string copy = "Campaign/World02/MyLevel";
    CopyLevel(Level01, "mine/Bundles/Levels/" + copy);
    const std::string options = Battle(copy, "--assets mine --frames 60");
    const std::string hash = PlayCleanly(options)["stateHash"];
    const Files::Path baked = Folder.Path() / "home/Tarnwick/Baked";
    const Files::Path overlay = std::filesystem::directory_iterator(baked)->path();
    const auto bakes = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(overlay)) {
            if (const std::string name = entry.path().filename().string();
                name.starts_with("bake-")) {
                names.push_back(name);
            }
        }
        return names;
    };
    ASSERT_EQ(bakes().size(), 0);

    // A game that has made its bake the current one, and is then held still, as a player's game
    // left open in another window: the bakes of the games that start and end meanwhile put it out
    // of `current`, and it is still read.
    const ino_t before = InodeOf(overlay / "current");
    const auto program = Files::GeneratedAssets().parent_path() / "tarnwick";
    const std::string start =
        fmt::format("cd '{}' && XDG_DATA_HOME=home exec '{}' {} >held.out 2>held.err",
                    Folder.Path().string(), program.string(), Battle(copy, "--assets mine"));
    const pid_t held = fork();
    ASSERT_GE(held, 0);
    if (held == 0) {
        execl("/bin/sh", "sh", "-c", start.c_str(), nullptr);
        _exit(127);
    }
    const std::unique_ptr<const pid_t, void (*)(const pid_t*)> ends(&held, [](const pid_t* game) {
        kill(*game, SIGKILL);
        waitpid(*game, nullptr, 0);
    });
    for (int i = 0; i < 2000 && InodeOf(overlay / "current") == before; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(kill(held, SIGSTOP), 0);
    ASSERT_NE(InodeOf(overlay / "current"), before) << "the held game made no bake";
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(PlayCleanly(options)["stateHash"], hash);
        // The held game's bake, and none of those that ended.
        EXPECT_EQ(bakes().size(), 1);
    }

    // Killed, it leaves its bake to the next game, which removes it though another game is open.
    ASSERT_EQ(kill(held, SIGKILL), 0);
    ASSERT_EQ(waitpid(held, nullptr, 0), held);
    const Files::Descriptor lock(open((overlay / "lock").c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(flock(lock.Get(), LOCK_SH), 0);
    EXPECT_EQ(PlayCleanly(options)["stateHash"], hash);
    EXPECT_EQ(bakes().size(), 0);
    EXPECT_NE(InodeOf(overlay / "current"), 0);
}

TEST_F(OverlayTest, AMapThatWouldTakeGigabytesToBakeEndsTheStartNamingIt) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "A baker built with the address sanitizer is given no memory limit";
#endif
    // The largest ground in stripes of the highest slopes, within every bound of a map.
    const std::string copy = "Campaign/World02/MyLevel";
    CopyLevel(Level01, "mine/Bundles/Levels/" + copy);
    const Files::Path map = Folder.Path() / "mine/Bundles/Levels" / copy / "Level.map.json";
    Platform::Json description = Platform::ParseJson(Files::Read(map));
    description["Legend"] = {{"H", {{"Height", 16}}}};
    description["Ground"] = Platform::Json::array();
    for (int row = 0; row < 128; ++row) {
        description["Ground"].push_back(std::string(128, row % 4 == 0 ? 'H' : '.'));
    }
    Files::Write(map, description.dump());
    const auto start = std::chrono::steady_clock::now();
    const Result result = Play(Battle(copy, "--assets mine --frames 60"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(result.Report["outcome"], "load-failed");
    // Refused by a bound of the map before the work, or stopped at the baker's memory.
    EXPECT_THAT(
        result.ErrorOutput,
        HasSubstr(fmt::format("tarnwick: baker: Bundles/Levels/{}/Level.map.json: ", copy)));
}

TEST_F(OverlayTest, ALevelMakersSlipIsPlayedThroughOrNamedWithItsPlace) {
    const std::string copy = "Campaign/World02/MyLevel";
    const std::string folder = "mine/Bundles/Levels/" + copy + "/";
    const Files::Path original = Files::SourceAssets() / "Bundles/Levels" / Level01;
    const std::string waves = Files::Read(original / "SpawnWaves.json");
    const std::string script = Files::Read(original / "Trigger.lua.txt");
    const struct {
        const char* name;
        /// Files of the copy and what they hold instead; an empty text removes the file.
        std::map<std::string, std::string> files;
        const char* outcome;
        /// What standard error must hold.
        std::vector<std::string> printed;
    } cases[] = {
        {"MessageBoardUnderAutoplay",
         {{"Trigger.lua.txt", script + "\nGame.OnWave(2, function()\n"
                                       "    QELM.ShowMessage(\"Brutes\", \"Armour!\", \"wave\")\n"
                                       "end)\n"}},
         "victory",
         {}},
        {"DependencyThatIsNoModule",
         {{"Settings.json", "{\n  \"settings\": {\"dependencies\": [\"GameDate\"]}\n}"}},
         "load-failed",
         {"tarnwick: The level could not be loaded. Settings.json of module " + copy +
              " depends on \"GameDate\", which is no module",
          "[\"GameDate\" is at " + copy + "/Settings.json:2]"}},
        {"MissingMapDescription",
         {{"Level.map.json", ""}},
         "load-failed",
         {"tarnwick: The level could not be loaded. Its map description is missing: there is no "
          "Level.map.json in Bundles/Levels/" +
          copy}},
        {"UnitUsedAfterItsFileBroke",
         {{"Unit.json", R"({"units": {"Shieldbearer": {"baseUnit": "Grunt",}}})"},
          {"Actor.json", R"({"actors": {"Shieldbearer": {"parent": "Grunt"}}})"},
          {"SpawnWaves.json", std::regex_replace(waves, std::regex(R"("unitType": "Grunt")"),
                                                 R"("unitType": "Shieldbearer")",
                                                 std::regex_constants::format_first_only)}},
         "load-failed",
         {"Unit name <Shieldbearer>",
          fmt::format(
              "[\"Shieldbearer\" is at {}/SpawnWaves.json:{}]", copy,
              std::count(waves.begin(), waves.begin() + waves.find("\"Grunt\""), '\n') + 1)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CopyLevel(Level01, folder);
        for (const auto& [file, text] : c.files) {
            if (text.empty()) {
                std::filesystem::remove(Folder.Path() / (folder + file));
            } else {
                Folder.Write(folder + file, text);
            }
        }
        const Result result = Play(Battle(copy, "--assets mine"));
        EXPECT_EQ(result.Report["outcome"], c.outcome);
        EXPECT_EQ(result.Status, c.printed.empty() ? 0 : 1) << result.ErrorOutput;
        for (const std::string& part : c.printed) {
            EXPECT_THAT(result.ErrorOutput, testing::HasSubstr(part));
        }
    }
}

/// The page's examples that go into a file: blocks such as "```json Unit.json", by that name. The
/// records of two JSON blocks for one file stand side by side in it, as the page says.
std::map<std::string, std::string> ExampleFiles(const std::string& page) {
    std::map<std::string, Platform::Json> records;
    std::map<std::string, std::string> files;
    const std::regex block("```(\\w+) ([\\w.]+)\n([^`]*)```");
    for (std::sregex_iterator it(page.begin(), page.end(), block), end; it != end; ++it) {
        const std::string name = (*it)[2];
        if ((*it)[1] == "json") {
            records[name].merge_patch(Platform::Json::parse((*it)[3].str()));
            files[name] = records[name].dump();
        } else {
            files[name] = (*it)[3];
        }
    }
    return files;
}

TEST_F(OverlayTest, ItsMenuCodeRunsOnlyInADevelopmentRun) {
    Folder.Write("mine/Bundles/Lua/Common/main.lua.txt", "print('the pack ran')");
    const std::string menus = "--assets mine --display none --frame-time 0.0166667 --frames 30";

    const Result played = Play(menus);
    EXPECT_EQ(played.Status, 0) << played.ErrorOutput;
    EXPECT_EQ(played.Report["errors"], 0);
    EXPECT_THAT(played.Output, testing::Not(HasSubstr("the pack ran")));
    EXPECT_THAT(played.ErrorOutput,
                HasSubstr("mine/Bundles/Lua/Common/main.lua.txt is not used: outside a "
                          "development run (--dev) an --assets folder supplies a level's content, "
                          "not the game's own code.\n"));

    const Result developed = Play(menus + " --dev");
    EXPECT_THAT(developed.Output, HasSubstr("the pack ran"));
    EXPECT_THAT(developed.ErrorOutput, testing::Not(HasSubstr("is not used")));
}

TEST_F(OverlayTest, ItsMenuCodeOpensOnlyHttpsPagesAndNeverHandsTheOpenerAnOption) {
    // A stand-in for the desktop's opener, found where the real one would be. Each call is one
    // line, written at once, as two may run together.
    Folder.Write("bin/xdg-open",
                 "#!/bin/sh\nline=$(printf '%s|' \"$@\")\necho \"$line\" >>\"$0.called\"\n");
    std::filesystem::permissions(Folder.Path() / "bin/xdg-open", std::filesystem::perms::owner_all);
    Folder.Write("mine/Bundles/Lua/Common/main.lua.txt", R"(
        for _, link in ipairs({"mailto:x@example.invalid?attach=/home/player/secret.txt",
                               "-x", "--manual", "file:///etc/passwd", "http://example.invalid/",
                               "https://me:pw@example.invalid/", "https://@example.invalid/",
                               "ftp://example.invalid/", "https:/example.invalid/a",
                               "HTTPS://example.invalid/last"}) do
            local ok, failure = pcall(Host.Application.OpenLink, link)
            print(ok and "opened" or failure)
        end
    )");
    const Result developed =
        Play("--assets mine --display none --frame-time 0.0166667 --frames 30 --dev",
             fmt::format("PATH='{}/bin':\"$PATH\"", Folder.Path().string()));
    EXPECT_THAT(developed.Output,
                HasSubstr("\"mailto:x@example.invalid?attach=/home/player/secret.txt\" is not "
                          "opened: only an https address without a user name or password is."));
    EXPECT_THAT(developed.Output, Not(HasSubstr("pw@")));
    EXPECT_EQ(std::count(developed.Output.begin(), developed.Output.end(), '\n'), 10);
    EXPECT_THAT(developed.Output, HasSubstr("opened\nopened\n"));

    // The opener runs apart from the game, which does not wait for it.
    const auto called = Folder.Path() / "bin/xdg-open.called";
    std::string opened;
    for (int tries = 0; tries < 500 && std::count(opened.begin(), opened.end(), '\n') < 2;
         ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        opened = Files::Exists(called) ? Files::Read(called) : "";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::vector<std::string> lines = Platform::Text::Split(Files::Read(called), '\n');
    std::sort(lines.begin(), lines.end());
    EXPECT_THAT(lines, testing::ElementsAre("", "https://example.invalid/a|",
                                            "https://example.invalid/last|"));
}

class LevelMakersPage : public OverlayTest {
protected:
    static constexpr std::string_view LevelFolder =
        "levels/Bundles/Levels/Campaign/World02/MyLevel";

    /// The first level's copy, with the page's examples and the one edit that it asks of the map.
    void SetUp() override {
        OverlayTest::SetUp();
        const std::string folder(LevelFolder);
        CopyLevel(Level01, folder);
        const auto docs = Files::SourceAssets().parent_path() / "docs";
        const auto examples = ExampleFiles(Files::Read(docs / "levels.md"));
        EXPECT_EQ(examples.size(), 7u);
        for (const auto& [name, text] : examples) {
            Folder.Write(folder + "/" + name, text);
        }
        const std::string mapFile = folder + "/Level.map.json";
        std::string map = Files::Read(Folder.Path() / mapFile);
        const std::string site = R"({"Name": "TowerSlot", "At": [20.4, 14])";
        ASSERT_NE(map.find(site), std::string::npos);
        map.replace(map.find(site), site.size(), R"({"Name": "Outpost", "At": [20.4, 14])");
        Folder.Write(mapFile, map);
        // The ballista's icon, a copy of the cannon's as the page says will do.
        Folder.Write(
            "levels/Atlases/InGame/icon_tower_ballista.png",
            Files::Read(Files::GeneratedAssets() / "Atlases/InGame/icon_tower_cannon.png"));
    }
};

TEST_F(LevelMakersPage, ItsLevelIsWonInTwoWavesWithEveryStepOfThePlanBought) {
    const auto report = PlayCleanly(Battle("Campaign/World02/MyLevel", "--assets levels"));
    EXPECT_EQ(report["outcome"], "victory");
    EXPECT_EQ(report["stats"]["Wave"], 2);
    // Two archers, the ballista, a cannon, barracks and an archer's upgrade.
    EXPECT_EQ(report["stats"]["GoldUsed"], 70 + 100 + 70 + 110 + 80 + 90);
}

TEST_F(LevelMakersPage, ItsOwnSiteOpensAMenuAndComesBackWhenItsTowerIsSold) {
    const std::string script = std::string(LevelFolder) + "/Trigger.lua.txt";
    Folder.Write(script, Files::Read(Folder.Path() / script) + R"(
local used = {}
QELM.TriggerAddUseAbilityEvent(QELM.UnitAny, function()
    used[#used + 1] = QELM.TriggeringAbilityName
    QELM.LogEndGameStringValue("Used", table.concat(used, ", "))
end)
)");
    // Pixels of a 1280 by 720 screen, as the first level's camera shows its map: the outpost, the
    // bottom button of its menu (the ballista's, and the tower's Sell), and open ground.
    constexpr int Outpost[] = {937, 255}, Bottom[] = {937, 160}, Meadow[] = {640, 620};
    Platform::Json input = Platform::Json::array();
    int frame = 480;
    for (int round = 0; round < 3; ++round) {
        for (const int* point : {Outpost, Bottom, Meadow}) {
            input.push_back(
                {{"frame", frame}, {"click", {point[0], point[1]}}, {"button", "Left"}});
            frame += 16;
        }
    }
    Folder.Write("input.json", input.dump());
    const Result result = Play(fmt::format(
        "--level Campaign/World02/MyLevel --assets levels --display none --frame-time 0.03125 "
        "--input input.json --frames {}",
        frame));
    EXPECT_EQ(result.Report["errors"], 0) << result.ErrorOutput;
    EXPECT_EQ(result.Report["stats"]["ExtraEventAttributes"]["Used"],
              "Morph Ballista R1, Sell, Morph Ballista R1");
}

}  // namespace
}  // namespace Tests
