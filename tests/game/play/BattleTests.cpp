/*
 * Runs the game as a program with chosen options and checks what it leaves behind: exit status,
 * output, JSON report, state hash and pictures. A test usually builds its option string with
 * Battle, Opening or Quickly, writes changed level files below a folder named by --assets, and
 * plays one or more runs. Two runs count as the same battle when their state hashes agree, so many
 * tests compare a changed run with a plain one. Tests of the level server start a loopback server
 * in this process and pass its address in the environment. Flags that its handlers read must
 * outlive it and be set before it goes away.
 */
#include <sys/resource.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "engine/bridge/loading/SharedDataLoader.h"
#include "platform/assets/Assets.h"
#include "platform/render/Png.h"
#include "schema/records/BinaryForm.h"
#include "schema/records/Maps.h"
#include "tests/game/play/GameTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PixelTest.h"

namespace Tests {
namespace {

using QELM::Engine::SharedDataLoader;
using testing::HasSubstr;
using testing::Not;

// Frames of a sixtieth of a second, without autoplay, so a caller that wants the plan played adds
// --autoplay itself.
std::string Battle(std::string_view level, std::string_view more) {
    return fmt::format("--level {} --display none --frame-time 0.0166667 {}", level, more);
}

/// Long frames get through the load and the first waves quickly.
std::string Opening(std::string_view more = "--display none") {
    // The default argument carries --display none, so whatever is passed replaces it. A caller
    // that adds options has to name the display again, as in "--display none --frames 400". Frames
    // last 1/16 s, so 400 of them are 25 s of game time.
    return fmt::format("--level {} --frame-time 0.0625 --autoplay {}", Level01, more);
}

// Like Opening but for a level of the caller's choice, and with the display fixed to none, so the
// extra options need not name one.
std::string Quickly(std::string_view level, std::string_view more) {
    return fmt::format("--level {} --display none --frame-time 0.0625 --autoplay {}", level, more);
}

// Loads a level's data inside the test process, without running the game, so that a test can
// change the records or write them in another form.
SharedDataLoader::ModuleList ReadModules(const char* level) {
    SharedDataLoader loader(level, true, false, "");
    SharedDataLoader::ModuleList modules;
    // The callback fills a local by reference. That holds because the task is stepped to its end
    // below, before the local is moved out of scope by the return.
    Platform::Task task = loader.LoadDataModuleRecursively(
        level, [&](SharedDataLoader::ModuleList list) { modules = std::move(list); });
    // The work happens in the condition: each Step does a piece of the load, and false means that
    // nothing is left. Returning earlier could hand back an empty list.
    while (task.Step()) {
    }
    return modules;
}

// The parameter is the level's name, so each test of this suite runs once for Level01 and once for
// Level02.
class SampleLevelTest : public GameTest, public testing::WithParamInterface<const char*> {};
INSTANTIATE_TEST_SUITE_P(Campaign, SampleLevelTest, testing::Values(Level01, Level02));

TEST_P(SampleLevelTest, AutoplayWinsTheSameWayEveryTime) {
    // The frame limit only bounds a battle that never ends: 40000 frames of a sixtieth are about
    // 667 s of game time, and the battle must be won within them.
    const auto report = PlayCleanly(Battle(GetParam(), "--autoplay --frames 40000"));
    EXPECT_EQ(report["outcome"], "victory");
    // A second run with the same options has to end in the same state, not merely with the same
    // outcome. Anything that depends on the clock, on addresses or on unseeded chance would show
    // here.
    EXPECT_EQ(PlayCleanly(Battle(GetParam(), "--autoplay --frames 40000"))["stateHash"],
              report["stateHash"]);
}

TEST_P(SampleLevelTest, IsLostWhenNothingIsBuilt) {
    // The hero still fights and the spells are still cast: only the plan's towers are left out.
    const std::string script = fmt::format("Bundles/Levels/{}/Trigger.lua.txt", GetParam());
    // The added lines come before the level's own script, since the replacement has to be in place
    // when the script calls Autoplay. The real function is kept in a local and called with an
    // empty plan, whatever plan the script hands over.
    Folder.Write("idle/" + script, R"(
        local play = GameModules["GameData"].Autoplay
        GameModules["GameData"].Autoplay = function() play({}) end
    )" + Platform::Assets::ReadBytes("Assets/" + script));
    // 10000 frames of 1/16 s give the creeps 625 s to win; a battle still open then would report
    // "unfinished" and fail the test.
    const auto report = PlayCleanly(Quickly(GetParam(), "--frames 10000 --assets idle"));
    EXPECT_EQ(report["outcome"], "defeat");
}

TEST_P(SampleLevelTest, AutoplayWaitsForWhatItCasts) {
    // The complaint may land on either stream, so both are joined before the search. One found in
    // a battle that was won would still mean that autoplay cast too early.
    const Result result = Play(Battle(GetParam(), "--autoplay --dev"));
    EXPECT_EQ(result.Report["outcome"], "victory");
    EXPECT_THAT(result.Output + result.ErrorOutput, Not(HasSubstr("cannot be cast")));
}

TEST_F(GameTest, AnUnfinishedBattleReportsHowItStands) {
    const auto report = PlayCleanly(Opening("--display none --frames 400"));
    EXPECT_EQ(report["outcome"], "unfinished");
    const auto& stats = report["stats"];
    EXPECT_EQ(stats["ShipHp"], 100);
    // The statistic counts milliseconds and the report seconds. The 100 ms allowed between them
    // are less than two frames of 62.5 ms.
    EXPECT_NEAR(stats["GameTime"].get<double>(), report["gameSeconds"].get<double>() * 1000, 100);
    EXPECT_GE(stats["Wave"], 1);
    EXPECT_GT(stats["GoldUsed"], 0);
}

TEST_F(GameTest, AutoplayReadsEachMessageBeforeItAnswersWhileTheBattleStands) {
    const std::string script = fmt::format("Bundles/Levels/{}/Trigger.lua.txt", Level01);
    // The addition follows the level's own script, so the plan and the waves stay as they are and
    // wave 2 merely brings two messages, one with a button text of its own and one without.
    Folder.Write("told/" + script, Platform::Assets::ReadBytes("Assets/" + script) + R"(
Game.OnWave(2, function()
    QELM.ShowMessage("Brutes", "Armour!", "wave")
    QELM.ShowMessageWithButtonText("And", "more", "Go")
end)
)");
    const auto plain = PlayCleanly(Opening());
    const auto told = PlayCleanly(Opening("--display none --assets told"));
    EXPECT_EQ(told["outcome"], "victory");
    // Two reads of three seconds, in frames of 1/16 s, give or take the frame that the battle ends
    // in; nothing else of the battle differs.
    EXPECT_NEAR(told["frames"].get<int>() - plain["frames"].get<int>(), 2 * 48, 2);
    // The extra 96 frames are spent while the battle stands, so they must not count as game time.
    // Equal gold shows that the plan was carried out alike as well.
    EXPECT_EQ(told["gameSeconds"], plain["gameSeconds"]);
    EXPECT_EQ(told["stats"]["GoldUsed"], plain["stats"]["GoldUsed"]);
}

TEST_F(GameTest, AutoplayRefusesAPlanStepThatItCannotPriceSayingWhetherTheAbilityExists) {
    const std::string script = fmt::format("Bundles/Levels/{}/Trigger.lua.txt", Level01);
    const struct {
        const char* ability;
        const char* said;
    } cases[] = {{"Morph Tower R9", "is no ability of the level's data"},
                 {"Fireball", "has no price"}};
    for (const auto& c : cases) {
        // Doubled braces are how fmt writes a single one. For the first case the script becomes
        // Autoplay({{"Morph Archer R1", 13.2, 15}, {"Morph Tower R9", 1, 1}}), so the faulty entry
        // is step 2. This text replaces the level's script altogether, and the call begins on its
        // first line, hence the ":1" expected below.
        Folder.Write(
            "unpriced/" + script,
            fmt::format(R"(GameModules["GameData"].Autoplay({{{{"Morph Archer R1", 13.2, 15}},
                                                     {{"{}", 1, 1}}}}))",
                        c.ability));
        const Result result = Play(Quickly(Level01, "--frames 60 --assets unpriced"));
        EXPECT_THAT(result.ErrorOutput,
                    HasSubstr(fmt::format("Autoplay step 2: {} {}. [{}:1]", c.ability, c.said,
                                          "Campaign/World02/Level01/Trigger.lua.txt")));
    }
}

TEST_F(GameTest, AutoplayWithoutAHeroLeavesTheSpellsToTheShip) {
    const std::string script = fmt::format("Bundles/Levels/{}/Trigger.lua.txt", Level01);
    // This is the whole script, with nothing of the level's own, and its plan is empty. Any
    // Fireball counted therefore comes from autoplay's casting and not from a step of a plan. The
    // trigger is registered before Autoplay is called, so no cast is missed.
    Folder.Write("heroless/" + script, R"(
local fireballs = 0
QELM.TriggerAddUseAbilityEvent(QELM.UnitAny, function()
    if QELM.TriggeringAbilityName == "Fireball" then
        fireballs = fireballs + 1
        QELM.LogEndGameNumberValue("Fireballs", fireballs)
    end
end)
GameModules["GameData"].Autoplay({})
)");
    const Result result = Play(Quickly(Level01, "--frames 600 --assets heroless"));
    EXPECT_EQ(result.Report["errors"], 0) << result.ErrorOutput;
    // 600 frames of 1/16 s are 37.5 s, in which at least one Fireball has to be cast.
    EXPECT_GE(result.Report["stats"]["ExtraEventAttributes"]["Fireballs"], 1);
}

TEST_F(GameTest, TheWavesFinishWhileTheLastCreepsAreStillOnTheRoad) {
    // A script that wins on "Finished" wins with creeps alive, well before the battle would end.
    const std::string script = fmt::format("Bundles/Levels/{}/Trigger.lua.txt", Level01);
    // The trigger counts living units outside team 1 at the moment the status turns to "Finished",
    // logs the count for the report and then ends the battle as a victory. The logging has to come
    // before SetVictory, so that the values are there when the battle ends.
    Folder.Write("finished/" + script, Platform::Assets::ReadBytes("Assets/" + script) + R"(
QELM.TriggerAddWaveStatusChangeEvent(function()
    if QELM.TriggeringWaveStatus == "Finished" then
        local alive = 0
        for _, unit in ipairs(QELM.GetPlayerUnitList(1)) do
            if QELM.GetUnitTeamId(unit) ~= 1 and QELM.GetHealthValue(unit) > 0 then
                alive = alive + 1
            end
        end
        QELM.LogEndGameNumberValue("CreepsAlive", alive)
        QELM.LogEndGameNumberValue("FinishedWave", QELM.TriggeringWaveId)
        QELM.SetVictory()
    end
end)
)");
    // The same battle without the added trigger gives the full length to compare with.
    const auto played = PlayCleanly(Battle(Level01, "--autoplay"));
    const auto finished = PlayCleanly(Battle(Level01, "--autoplay --assets finished"));
    EXPECT_EQ(finished["outcome"], "victory");
    const auto& seen = finished["stats"]["ExtraEventAttributes"];
    EXPECT_EQ(seen["FinishedWave"], 0);
    EXPECT_GT(seen["CreepsAlive"], 10);
    // Ten seconds between the two ends rule out that "Finished" merely came with the last creep's
    // death.
    EXPECT_LT(finished["gameSeconds"].get<double>(), played["gameSeconds"].get<double>() - 10);
}

TEST_F(GameTest, TheSmallCrowdHoldsAThousandUnits) {
    // 130 frames of 1/16 s are a little over 8 s, by which time the crowd must have stood complete
    // at least once.
    const auto report = PlayCleanly(Quickly("Benchmarks/Crowd1k", "--frames 130"));
    EXPECT_GE(report["peakUnits"], 1000);
}

// Units of every size and layer piled on one point and spread beside it, a third of the pile
// taken away and towers built amid it, half of them taken away again while more units come. The
// hash is the one that the battle gave when every unit's neighbours, way, borders and crowding were
// found afresh each time it asked; whatever is kept from one unit or one frame to the next for
// speed must leave it as it was.
TEST_F(GameTest, APileOfUnitsOfEverySizeWithTowersComingAndGoingPlaysAsItDid) {
    const std::string level = fmt::format("Bundles/Levels/{}/", Level01);
    // The first timer makes 1200 + 300 = 1500 units. The index 1 + i % 6 stays within 1 to 6, as
    // Lua's lists start at 1, so the kinds take turns. The spread ones land at x 20 to 22 and y 8
    // to 14. The second timer puts up eight towers and removes every third piled unit, 400 in all;
    // the third removes towers 1, 3, 5 and 7 and adds 300 units.
    Folder.Write("piled/" + level + "Trigger.lua.txt",
                 Platform::Assets::ReadBytes("Assets/" + level + "Trigger.lua.txt") + R"(
local kinds = {"Grunt", "Runner", "Brute", "Ogre", "Bat", "Creep"}
local piled, towers = {}, {}
QELM.TriggerAddTimerEventElapsed(function()
    for i = 1, 1200 do piled[i] = QELM.CreateUnit(-1, -1, kinds[1 + i % 6], 12, 12) end
    for i = 1, 300 do QELM.CreateUnit(-1, -1, kinds[1 + i % 6], 20 + i % 3, 8 + i % 7) end
end, 0.5)
QELM.TriggerAddTimerEventElapsed(function()
    for i = 1, 8 do towers[i] = QELM.CreateUnit(1, 1, "Building", 8 + i, 11) end
    for i = 1, 1200, 3 do QELM.RemoveUnit(piled[i]) end
end, 2)
QELM.TriggerAddTimerEventElapsed(function()
    for i = 1, 8, 2 do QELM.RemoveUnit(towers[i]) end
    for i = 1, 300 do QELM.CreateUnit(-1, -1, kinds[1 + i % 6], 12, 12) end
end, 4)
)");
    // The list of used units names the six kinds and the Building that the script creates, so a
    // kind added to the script belongs here too.
    Folder.Write("piled/" + level + "Settings.json", R"({
  "settings": {"type": "MAP", "dependencies": ["GameData"]},
  "cameraSettings": {"focalPointX": 16, "focalPointY": 16},
  "weatherSettings": {"time": "NOON", "weather": "NORMAL"},
  "triggerSettings": {"usedUnits": ["Grunt", "Runner", "Brute", "Ogre", "Bat", "Creep", "Building"]}
})");
    // 480 frames of a sixtieth are 8 s, which leaves 4 s of play after the last timer for its
    // changes to tell in the hash.
    const auto report = PlayCleanly(Battle(Level01, "--autoplay --frames 480 --assets piled"));
    EXPECT_EQ(report["peakUnits"], 1511);
    // This is a fixed value and not a comparison of two runs, so a deliberate change to the rules
    // or to the level's data can call for a new one.
    EXPECT_EQ(report["stateHash"], "2d6bceed5888d384");
}

TEST_F(GameTest, JsonBinaryAndServerFilesGiveOneBattle) {
    // The hash of the level as it lies on disk is the one that the binary and the served form have
    // to match.
    const auto hash = PlayCleanly(Opening())["stateHash"];

    // Every module that the level loads is written in binary form, the level's own and those it
    // depends on. The Unit.json beside it is no JSON at all, so a load that preferred it could not
    // give the same battle.
    for (const auto& [name, module] : ReadModules(Level01)) {
        const std::string folder = "binary/Bundles/Levels/" + name;
        Folder.Write(folder + "/data.bytes", QELM::Records::ToBinary(module.Proto));
        Folder.Write(folder + "/Unit.json", "never read");
    }
    EXPECT_EQ(PlayCleanly(Opening("--display none --assets binary"))["stateHash"], hash);

    // Here the unreadable file stands on disk, so the same hash can only come out if the server's
    // copy is taken before it.
    Folder.Write("served/Bundles/Levels/GameData/Unit.json", "never read");
    // The request path is put behind the levels' folder: "/GameData/Unit.json" becomes
    // "Assets/Bundles/Levels/GameData/Unit.json". A file that does not exist there is answered
    // with 404, and the load has to cope with that.
    const LoopbackServer server([](const httplib::Request& in, httplib::Response& out) {
        const std::string address = "Assets/Bundles/Levels" + in.path;
        out.status = Platform::Assets::Exists(address) ? 200 : 404;
        out.body = out.status == 200 ? Platform::Assets::ReadBytes(address) : "";
    });
    const Result served = Play(Opening("--display none --assets served --dev"),
                               "TARNWICK_LEVEL_SERVER=" + server.Url());
    EXPECT_EQ(served.Report["stateHash"], hash);
}

TEST_F(GameTest, ALevelServerFileOverItsBoundEndsTheLoadByName) {
    // One reply streams without a length, the other claims a gigabyte and sends next to nothing.
    const std::string chunk(1 << 20, ' ');
    // Declared before the server, and so destroyed after it, since the handlers hold a reference
    // to it while they wait.
    std::atomic<bool> closing = false;
    const LoopbackServer server([&](const httplib::Request& in, httplib::Response& out) {
        if (in.path.starts_with("/endless/") && in.path.ends_with("/Unit.json")) {
            // The library calls the provider again and again. Each call sends 1 MiB, so the bound
            // of 16 MiB is passed after some sixteen calls, and the stream ends when the game
            // hangs up and the write fails.
            out.set_chunked_content_provider("application/json",
                                             [&](size_t, httplib::DataSink& sink) {
                                                 return sink.write(chunk.data(), chunk.size());
                                             });
        } else if (in.path.ends_with("/Unit.json")) {
            // The announced length is 1 GiB, yet one byte follows and then silence. Only a check
            // of the announced length can refuse this reply promptly; counting the bytes received
            // would never reach the bound.
            out.set_content_provider(
                size_t{1} << 30, "application/json", [&](size_t, size_t, httplib::DataSink& sink) {
                    sink.write("{", 1);
                    while (!closing) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    }
                    // False tells the library to break the transfer off, as the promised bytes
                    // will not come.
                    return false;
                });
        } else {
            // The other files, data.bytes among them, are simply not there, which makes the load
            // go on to Unit.json.
            out.status = 404;
        }
    });
    // The server's password is the player's, and no line shows it.
    const std::string host = server.Url().substr(std::strlen("http://"));
    for (const char* path : {"/endless", "/claims"}) {
        const Result result =
            Play(Opening("--display none --frames 200 --dev"),
                 fmt::format("TARNWICK_LEVEL_SERVER=http://player:hunter2@{}{}", host, path));
        EXPECT_EQ(result.Status, 1) << path;
        EXPECT_EQ(result.Report["outcome"], "load-failed") << path;
        EXPECT_THAT(result.ErrorOutput,
                    HasSubstr(fmt::format("The level server's Unit.json (http://***@{}{}/{}/"
                                          "Unit.json) is larger than 16 MiB, the most that is read "
                                          "of such a file.",
                                          host, path, Level01)));
        EXPECT_THAT(result.ErrorOutput + result.Output, testing::Not(HasSubstr("hunter2")));
    }
    // Lets the waiting handler end before the server is destroyed at the end of the scope. The
    // checks above are all EXPECTs, which do not leave the function on failure, so this line is
    // still reached.
    closing = true;
}

TEST_F(GameTest, ALevelServerWhosePasswordIsSpeltOutOfSightIsRefusedAndTheLevelPlaysFromDisk) {
    // Atomic because the handler counts on the server's threads while the test reads it on its
    // own.
    std::atomic<int> asked = 0;
    const LoopbackServer server([&](const httplib::Request&, httplib::Response& out) {
        ++asked;
        out.status = 404;
    });
    // The run without any server gives the hash of the level played from disk.
    const auto hash = PlayCleanly(Opening("--display none --frames 200"))["stateHash"];
    const std::string host = server.Url().substr(std::strlen("http://"));
    // The network library sends the password of each as if it were written "http://".
    for (const char* slashes : {"/", "///", "/\\"}) {
        // The last of the three forms is a slash and a backslash. The single quotes put around the
        // address below keep the shell from treating the backslash as an escape.
        const std::string address = fmt::format("http:{}alice:S3cretPw@{}/ok", slashes, host);
        const Result result = Play(Opening("--display none --frames 200 --dev"),
                                   "TARNWICK_LEVEL_SERVER='" + address + "'");
        EXPECT_EQ(result.Status, 0) << address;
        EXPECT_EQ(result.Report["stateHash"], hash) << address;
        EXPECT_THAT(result.ErrorOutput,
                    HasSubstr(fmt::format(
                        "error: The level server is not used. http:{}***@{}/ok: "
                        "an address with a user name or password is taken only when just \"//\" "
                        "stands between its scheme and the name.",
                        slashes, host)));
        // The report is searched along with both streams, since it could repeat an error's text.
        EXPECT_THAT(result.ErrorOutput + result.Output + result.Report.dump(),
                    Not(HasSubstr("S3cretPw")))
            << address;
    }
    // Refused means that no request goes out at all; one that was sent and then dropped would
    // already have carried the password.
    EXPECT_EQ(asked, 0);
}

TEST_F(GameTest, ALevelServerThatDoesNotAnswerIsGivenUpAndTheRunRepeats) {
    std::atomic<bool> closing = false;
    // This server accepts the request and holds it without a reply, whereas the second address
    // fails at once if nothing listens on its port. The two runs thus wait for very different
    // times.
    const LoopbackServer silent([&](const httplib::Request&, httplib::Response&) {
        while (!closing) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    std::vector<Platform::Json> hashes;
    for (const std::string& address : {silent.Url(), std::string("http://127.0.0.1:1")}) {
        const Result result =
            Play(Opening("--display none --frames 200 --dev"), "TARNWICK_LEVEL_SERVER=" + address);
        EXPECT_EQ(result.Status, 0);
        // One error, although a load asks for several files: after the first failure the server is
        // not asked again, so the wait is not repeated for each of them.
        EXPECT_EQ(result.Report["errors"], 1) << result.ErrorOutput;
        EXPECT_THAT(result.ErrorOutput,
                    HasSubstr("error: The level server is given up for the rest of this load, "
                              "since the request for " +
                              address + "/" + Level01 + "/data.bytes failed: "));
        hashes.push_back(result.Report["stateHash"]);
    }
    closing = true;
    EXPECT_EQ(hashes[0], hashes[1]) << "how long the server kept the run waiting shows nowhere";
}

TEST_F(GameTest, OnlyADevelopmentRunTakesALevelFromTheServer) {
    std::atomic<int> asked = 0;
    const LoopbackServer server([&](const httplib::Request&, httplib::Response& out) {
        ++asked;
        out.status = 404;
    });
    const Result result =
        Play(Opening("--display none --frames 200"), "TARNWICK_LEVEL_SERVER=" + server.Url());
    EXPECT_EQ(result.Status, 0);
    // The ignored setting is told as an error, yet the run goes on and ends with status 0.
    EXPECT_EQ(result.Report["errors"], 1);
    EXPECT_THAT(result.ErrorOutput,
                HasSubstr("TARNWICK_LEVEL_SERVER is not used: a level is taken from a server only "
                          "in a development run (--dev)."));
    EXPECT_EQ(asked, 0);
}

TEST_F(GameTest, AThousandthMoreSpeedChangesTheHash) {
    // The pair is a copy, so the change below touches neither the assets nor another test. The
    // module taken is the first of the list.
    auto [name, module] = ReadModules(Level01).front();
    auto& movement = *QELM::Records::FindOrAdd(*module.Proto.mutable_units(), "Grunt")
                          .mutable_components()
                          ->mutable_movement();
    movement.set_move_speed(movement.move_speed() + 0.001);
    // Only this module is replaced. Binary data alone leaves the hash as it is, as
    // JsonBinaryAndServerFilesGiveOneBattle checks, so a difference here is due to the speed.
    Folder.Write("faster/Bundles/Levels/" + name + "/data.bytes",
                 QELM::Records::ToBinary(module.Proto));
    EXPECT_NE(PlayCleanly(Opening("--display none --assets faster"))["stateHash"],
              PlayCleanly(Opening())["stateHash"]);
}

TEST_F(GameTest, WithoutADisplayOrOptionsTheFirstLevelPlaysAtOnceToAPictureOfItsResultPage) {
    // Frames in software cost this machine a few cores' tenth of a second each, so a run that drew
    // the battle all the way through would take minutes of processor time.
    rusage before{}, after{};
    // RUSAGE_CHILDREN adds up the children that have ended and been waited for, earlier tests'
    // runs included. The difference between the readings is what this one command cost.
    getrusage(RUSAGE_CHILDREN, &before);
    const auto program = Platform::Files::GeneratedAssets().parent_path() / "tarnwick";
    // Both display variables are taken out of the environment, so a desktop on the test machine
    // cannot give the game a window. No option is passed, which is the case under test.
    const std::string command = fmt::format(
        "cd '{0}' && env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME='{0}/home' '{1}' "
        ">out 2>err",
        Folder.Path().string(), program.string());
    // An ASSERT, since the output and the picture read below exist only if the run succeeded.
    ASSERT_EQ(std::system(command.c_str()), 0) << Platform::Files::Read(Folder.Path() / "err");
    getrusage(RUSAGE_CHILDREN, &after);
    const auto seconds = [](const rusage& usage) {
        // Seconds plus microseconds: 2 s and 500000 µs give 2.5. User and system time are summed,
        // over all threads, so this measures work and not waiting.
        const auto total = [](timeval time) { return time.tv_sec + time.tv_usec / 1e6; };
        return total(usage.ru_utime) + total(usage.ru_stime);
    };
    RecordProperty("ProcessorSeconds", std::to_string(seconds(after) - seconds(before)));
    EXPECT_LT(seconds(after) - seconds(before), 30);

    EXPECT_THAT(Platform::Files::Read(Folder.Path() / "out"),
                testing::AllOf(HasSubstr(fmt::format("{}: victory after", Level01)),
                               HasSubstr("A picture of it is in tarnwick.png.")));
    const auto picture = Platform::Png::Read(Platform::Files::Read(Folder.Path() / "tarnwick.png"));
    // The menus' result page, come in whole: its wooden frame, the parchment of its figures and
    // the green of its Continue button, each where a banner over the battle would leave the map.
    const struct {
        int x, y;
        Platform::Color colour;
    } marks[] = {{418, 300, {0.373f, 0.224f, 0.118f, 1}},
                 {720, 320, {0.976f, 0.922f, 0.78f, 1}},
                 {800, 180, {0.498f, 0.776f, 0.31f, 1}}};
    // The points are pixels of the finished picture, so moving or recolouring the result page
    // means choosing them anew.
    for (const auto& mark : marks) {
        EXPECT_THAT(picture->Pixel(mark.x, mark.y), Tests::LooksLike(mark.colour, 0.05f))
            << mark.x << ", " << mark.y;
    }
}

TEST_F(GameTest, DrawingChangesNothingOfTheBattle) {
    const auto drawn = PlayCleanly(Opening("--frames 700 --display offscreen --screenshot a.png"));
    // Both runs stop after 700 frames, 43.75 s of game time, so the hashes describe the same
    // moment.
    EXPECT_EQ(drawn["stateHash"], PlayCleanly(Opening("--frames 700 --display none"))["stateHash"]);
    // The lower bound shows that the battle was really drawn, without which equal hashes would
    // prove nothing; the upper one keeps the number of draw calls in check.
    EXPECT_THAT(drawn["peakDrawCalls"].get<int>(),
                testing::AllOf(testing::Gt(5), testing::Le(150)));
    EXPECT_TRUE(Platform::Files::Exists(Folder.Path() / "a.png"));
}

TEST_F(GameTest, FailuresHaveAStatusAndAReason) {
    Folder.Write("bad/Bundles/Levels/GameData/data.bytes", "\x0A\x7F");
    Folder.Write("input.json", R"([{"frame": 1, "sing": true}])");
    Folder.Write(fmt::format("badmap/Bundles/Levels/{}/Level.map.json", Level01), "{\"Seed\": [");
    Folder.Write("badmodels/BakedAssets/GpuAnimation/Preset/AnimationModelCollection.asset", "{");
    // Status 1 stands for a run that could not load what it was asked for, and status 2 for
    // options that were refused before any load.
    const struct {
        std::string arguments;
        int status;
        const char* reason;
    } cases[] = {
        {Battle("Nowhere", ""), 1, "There is no level \"Nowhere\""},
        {Battle("../Levels/GameData", ""), 1, "There is no level"},
        {Battle(Level01, "--assets bad"), 1, "data.bytes of module GameData"},
        {Battle(Level01, "--input input.json"), 1, "input.json"},
        {Battle(Level01, "--assets badmap"), 1, "Level01/Level.map.json"},
        {Battle(Level01, "--assets badmodels"), 1, "AnimationModelCollection.asset: parse error"},
        {"--dev --scene Nowhere --display none", 1, "Nowhere"},
        {"--display hologram", 2, "--display"},
        {"--frame-time 0", 2, "--frame-time"},
        {"--display none --screenshot a.png", 2, "--screenshot"},
        // A value that an option's error quotes is shown as any other text.
        {"--assets \"$(printf 'pack\\033]0;x\\007\\r')\"", 2, "pack\\x1b]0;x\\x07\\r"},
        {"--frames \"$(printf '1\\033[2J')\"", 2, "1\\x1b[2J"},
    };
    for (const auto& c : cases) {
        const Result result = Play(c.arguments);
        EXPECT_EQ(result.Status, c.status) << c.arguments;
        EXPECT_THAT(result.ErrorOutput, HasSubstr(c.reason));
        // The range leaves out tab and line feed, which ordinary messages may hold. Every other
        // control character below the space has to be spelt out, or a quoted value could steer the
        // terminal.
        EXPECT_THAT(result.ErrorOutput, Not(testing::ContainsRegex("[\x01-\x08\x0b-\x1f]")));
        // However it failed, a run whose options could be read leaves its report.
        if (c.status == 1) {
            EXPECT_EQ(result.Report["outcome"], "load-failed") << c.arguments;
        }
    }
}

TEST_F(GameTest, ARunStoppedFromOutsideStillLeavesItsReport) {
    // The battle plays in real time, far longer than the five seconds before it is told to stop,
    // which leave a loaded machine time to start the game and load the level. In the foreground,
    // timeout signals the game alone; otherwise its whole group hears it, the game a second time.
    const Result result = Play(fmt::format("--level {} --display none --autoplay", Level01),
                               "timeout --foreground -s TERM 5");
    // Without --preserve-status, timeout ends with a status of its own once the time is up, so the
    // message and the report are checked here and not the status.
    EXPECT_THAT(result.ErrorOutput,
                HasSubstr("tarnwick: The run was stopped from outside (SIGTERM)."));
    EXPECT_EQ(result.Report["outcome"], "unfinished");
    EXPECT_GT(result.Report["frames"], 0);
}

TEST_F(GameTest, AReportThatCannotBeWrittenIsToldAfterHowTheRunEnded) {
    // A plain file where the report's path needs a folder makes the write fail, even for a user
    // who may write anywhere.
    Folder.Write("afile", "");
    const auto program = Platform::Files::GeneratedAssets().parent_path() / "tarnwick";
    const struct {
        const char* level;
        const char* ended;
    } cases[] = {{Level01, "Campaign/World02/Level01: unfinished after"},
                 {"Campaign/World02/Nowhere", "tarnwick: The level could not be loaded."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const std::string command = fmt::format(
            "cd '{0}' && XDG_DATA_HOME='{0}/home' '{1}' --level {2} --display none --frame-time "
            "0.0166667 --frames 30 --report afile/report.json >out 2>err",
            Folder.Path().string(), program.string(), c.level);
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit status, so it has to be taken apart. A
        // run that played properly still ends with 1 when its report is lost.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        // The error stream is put last, so the check for the ending below looks at the last thing
        // said there.
        const std::string told = Platform::Files::Read(Folder.Path() / "out") +
                                 Platform::Files::Read(Folder.Path() / "err");
        EXPECT_THAT(told, HasSubstr(c.ended));
        // The message names the real path, so the expected text resolves symbolic links as well;
        // otherwise the test would fail where the temporary folder lies behind one.
        EXPECT_THAT(told, testing::EndsWith(
                              fmt::format("\ntarnwick: The report is not written: Cannot write "
                                          "afile/report.json: {}/afile: Not a directory\n",
                                          std::filesystem::canonical(Folder.Path()).string())));
    }
}

TEST_F(GameTest, AStopSoonAfterTheStartIsHeardAndTheRunLeavesItsReport) {
    // Before the game has read its options, and while it loads the level; the battle plays in
    // real time, so a stop that went unheard would leave it playing for minutes.
    for (const char* seconds : {"0.1", "0.3"}) {
        // If the stop goes unheard, -k sends KILL 20 s later, so the test fails instead of hanging
        // until the battle is over.
        const Result result = Play(fmt::format("--level {} --display none --autoplay", Level01),
                                   fmt::format("timeout --foreground -k 20 -s TERM {}", seconds));
        EXPECT_THAT(result.ErrorOutput,
                    HasSubstr("tarnwick: The run was stopped from outside (SIGTERM)."))
            << seconds;
        // The stop may come during the load or after it, depending on the machine, so the outcome
        // is not pinned; only a battle played to its victory is ruled out.
        EXPECT_NE(result.Report["outcome"], "victory") << seconds;
        EXPECT_FALSE(result.Report.is_null()) << seconds;
    }
}

TEST_F(GameTest, AReportIsNotWrittenWhereAnotherUserCouldSwapItsFolder) {
    // Whoever may rename what is in a folder may put a link to a folder of theirs in place of the
    // report's at any moment.
    const Platform::Files::Path shared = Folder.Path() / "shared";
    std::filesystem::create_directories(shared / "out");
    // The folder opened to everyone is the parent, not the one that holds the report, so the check
    // has to look further up the path than the last folder. Permissions are set after "out" is
    // made, and this call changes "shared" alone.
    std::filesystem::permissions(shared, std::filesystem::perms::all);
    const auto program = Platform::Files::GeneratedAssets().parent_path() / "tarnwick";
    const std::string command = fmt::format(
        "cd '{0}' && XDG_DATA_HOME='{0}/home' '{1}' --level {2} --display none --frame-time "
        "0.0166667 --frames 30 --report shared/out/report.json >out 2>err",
        Folder.Path().string(), program.string(), Level01);
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    const std::string told =
        Platform::Files::Read(Folder.Path() / "out") + Platform::Files::Read(Folder.Path() / "err");
    EXPECT_THAT(told, HasSubstr("Campaign/World02/Level01: unfinished after"));
    EXPECT_THAT(told, testing::EndsWith("shared may be written to by other users, and so could "
                                        "have what lies below it swapped.\n"));
    // The refusal has to come before the file is created, not after it.
    EXPECT_FALSE(std::filesystem::exists(shared / "out" / "report.json"));
}

TEST_F(GameTest, CtrlCClosesAWindowAsThePlayerClosingItWould) {
    // In a window the player is done: the game ran. Without one, a check of a level got no answer.
    const struct {
        const char* display;
        int status;
        const char* stream;
    } cases[] = {{"window", 0, "out"}, {"none", 1, "err"}};
    for (const auto& c : cases) {
        // The offscreen video driver stands in for a screen, which the named one need not be. In
        // the foreground, timeout signals the game alone, and only once.
        const Result result =
            Play(fmt::format("--level {} --display {} --autoplay", Level01, c.display),
                 "DISPLAY=:97 SDL_VIDEODRIVER=offscreen timeout --foreground --preserve-status -s "
                 "INT 5");
        // With --preserve-status, timeout passes on the game's own status, which is what tells the
        // two cases apart.
        EXPECT_EQ(result.Status, c.status) << c.display << ": " << result.ErrorOutput;
        EXPECT_THAT(std::string_view(c.stream) == "out" ? result.Output : result.ErrorOutput,
                    HasSubstr("The run was stopped from outside (SIGINT)."))
            << c.display;
        EXPECT_EQ(result.Report["outcome"], "unfinished") << c.display;
    }
}

TEST_F(GameTest, ABattleRunsWithBrokenScenery) {
    // Both files get the same cut-off text, which is neither complete JSON nor meaningful path
    // data.
    for (const char* file : {"Terrain.json", "Pathfinding.bytes"}) {
        Folder.Write(fmt::format("broken/Bundles/Levels/{}/{}", Level01, file), "{\"cut\": [");
    }
    const Result result = Play(Opening("--display none --assets broken"));
    // One error for each broken file: both are told, and neither stops the load or keeps the
    // battle from being won.
    EXPECT_EQ(result.Report["errors"], 2);
    EXPECT_EQ(result.Report["outcome"], "victory");
}

}  // namespace
}  // namespace Tests
