#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/JsonKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Process.h"
#include "platform/core/StopSignal.h"
#include "platform/core/Terminal.h"
#include "platform/core/Text.h"
#include "platform/core/Time.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OtherAccount.h"
#include "tests/support/TemporaryFolder.h"

namespace Platform {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Log, CountsAndPassesOnErrorsThatItDoesNotPrint) {
    const Tests::LogCapture log;
    const int before = Log::ErrorCount();
    Log::Error("{0} stays");
    Log::Warning("{1} {0}", "b", 1);
    EXPECT_FALSE(Log::Guard([] { throw ArgumentError("thrown"); }));
    EXPECT_THAT(log.Errors(), ElementsAre("{0} stays", "thrown"));
    EXPECT_THAT(log.Warnings(), ElementsAre("1 b"));
    EXPECT_EQ(Log::ErrorCount(), before + 2);
}

TEST(Log, KeepsTheFirstErrorsAndTheFirstCauseWithinBounds) {
    const Tests::LogCapture log;
    Log::ForgetKeptLines();
    const Log::CauseTest ranks = [](LogKind kind) {
        return kind == LogKind::MissingLevel ? 2 : kind == LogKind::UnreadFile ? 1 : 0;
    };
    Log::SetCauseTest(ranks);
    Log::Write(LogLevel::Info, "cause at info level is no cause", LogKind::UnreadFile);
    Log::Warning("not one");
    Log::Slip("a slip is no cause");
    Log::Write(LogLevel::Warning, LogKind::UnreadFile, "cause {}", "one");
    Log::Write(LogLevel::Error, "cause two", LogKind::UnreadFile);
    Log::Write(LogLevel::Info, "deeper cause at info level is no cause either",
               LogKind::MissingLevel);
    for (size_t i = 0; i < Log::KeptErrorLines + 3; ++i) {
        Log::Error(std::string(Log::KeptLineLength * 2, 'x'));
    }
    Log::SetCauseTest(nullptr);

    const auto errors = Log::FirstErrors();
    ASSERT_EQ(errors.size(), Log::KeptErrorLines);
    EXPECT_EQ(errors[0].Text, "cause two");
    EXPECT_EQ(errors[0].Kind, LogKind::UnreadFile);
    EXPECT_EQ(errors[1].Text.size(), Log::KeptLineLength);
    ASSERT_TRUE(Log::FirstCause());
    EXPECT_EQ(Log::FirstCause()->Text, "cause one");
    EXPECT_EQ(Log::FirstCause()->Level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[2].Kind, LogKind::Slip);

    // A cause that the others follow from is kept over an earlier one, though it came late, and
    // an error thrown with its kind and subject is logged with them.
    Log::SetCauseTest(ranks);
    const LogSubject gone = LogSubject::Used("Gone", "Settings.json");
    Log::Exception(IoError("deeper cause one", LogKind::MissingLevel, gone));
    Log::Write(LogLevel::Error, "deeper cause two", LogKind::MissingLevel);
    Log::SetCauseTest(nullptr);
    EXPECT_EQ(Log::FirstCause()->Text, "deeper cause one");
    EXPECT_EQ(Log::FirstCause()->Kind, LogKind::MissingLevel);
    EXPECT_EQ(Log::FirstCause()->Subject, gone);
    EXPECT_EQ(log.Lines()[log.Lines().size() - 2].Subject, gone);
    Log::ForgetKeptLines();
}

TEST(Log, CutsALongLineBetweenCharactersAndSaysHowMuchWasLeftOut) {
    Tests::LogCapture log;
    std::string euros;
    for (int i = 0; i < 3000; ++i) {
        euros += "\u20AC";  // three bytes
    }
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {std::string(Log::MaxLineLength, 'x'), std::string(Log::MaxLineLength, 'x')},
        {std::string(Log::MaxLineLength + 5, 'x'),
         std::string(Log::MaxLineLength, 'x') + " [... 5 bytes left out]"},
        {euros, euros.substr(0, 2730 * 3) + " [... 810 bytes left out]"},
    };
    for (const auto& c : cases) {
        Log::Warning(c.text);
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_EQ(log.Warnings().back(), c.expected);
        log.Clear();
    }
}

TEST(Terminal, ShowsEveryCommandAndStrayByteAsAnEscapeOnOneLine) {
    const struct {
        const char* name;
        std::string text;
        std::string shown;
    } cases[] = {
        {"window title", "\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
        {"clear screen", "\x1b[2J\x1b[H", "\\x1b[2J\\x1b[H"},
        {"colour", "\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {"carriage return", "lost\rwon", "lost\\rwon"},
        {"forged line", "x\ntarnwick: victory", "x\\ntarnwick: victory"},
        // Octal escapes, which end after three digits, so that a letter after one stays a letter.
        {"backspace, delete, nul", std::string("a\bb\177c\0d", 7), "a\\x08b\\x7fc\\x00d"},
        {"C1 control in UTF-8", "\302\2332J", "\\u009b2J"},
        {"line separator, direction override", "a\342\200\250b\342\200\256", "a\\u2028b\\u202e"},
        // The isolates turn what follows as the overrides do, and are as easily missed.
        {"direction isolates", "a\342\201\246b\342\201\251c", "a\\u2066b\\u2069c"},
        {"direction marks", "\u200e1\u200f2\u061c3\u2067", "\\u200e1\\u200f2\\u061c3\\u2067"},
        {"invalid UTF-8", "\xff\xfe", "\\xff\\xfe"},
        {"overlong slash, surrogate, cut short", "\xc0\xaf\xed\xa0\x80\xe2\x82",
         "\\xc0\\xaf\\xed\\xa0\\x80\\xe2\\x82"},
        {"kept as it is", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8f\xb0\ttab C:\\path",
         "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8f\xb0\ttab C:\\path"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Terminal::Printable(c.text), c.shown) << c.name;
        EXPECT_TRUE(Text::IsUtf8(Terminal::Printable(c.text))) << c.name;
    }
}

TEST(Terminal, TheLogsLinesPassThroughItWithoutPasswords) {
    const Tests::LogCapture log;
    const bool was = Log::Enabled();
    Log::SetEnabled(true);
    testing::internal::CaptureStderr();
    Log::Error("from \x1b]0;pack\x07 at http://me:secret@127.0.0.1:8000/a\nerror: forged");
    Terminal::Error("tarnwick: \xff (https://u:p@[::1]/x)");
    const std::string printed = testing::internal::GetCapturedStderr();
    Log::SetEnabled(was);
    EXPECT_EQ(printed,
              "error: from \\x1b]0;pack\\x07 at http://***@127.0.0.1:8000/a\\nerror: forged\n"
              "tarnwick: \\xff (https://***@[::1]/x)\n");
    EXPECT_THAT(log.Errors(), ElementsAre("from \x1b]0;pack\x07 at http://***@127.0.0.1:8000/a\n"
                                          "error: forged"));
}

TEST(Text, HidesTheUserInformationOfEveryAddressInALine) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"GET http://me:pw@host/a and https://u@h:1?q",
         "GET http://***@host/a and https://***@h:1?q"},
        {"(http://me:p%40ss@host) \"ftp://x@y\"", "(http://***@host) \"ftp://***@y\""},
        {"mail me@home, see http://host/a@b", "mail me@home, see http://host/a@b"},
        // The network library reads all but the path, query and fragment marks as the password.
        {"(http://me:p(a)s[s]'\"{|}`\\<x>@host:8/a) next", "(http://***@host:8/a) next"},
        {"http://me:pw@host\nforged", "http://***@host\nforged"},
        // The library sends the password of each of these as of "http://me:pw@host".
        {"at http:/me:pw@host/a, HTTP:///me:pw@host", "at http:/***@host/a, HTTP:///***@host"},
        {"=https:/\\me:pw@host?q", "=https:/\\***@host?q"},
        {"time: /me@host, C:drive@host, :/me@host", "time: /me@host, C:drive@host, :/me@host"},
        // An address glued to an earlier mark, as in compact JSON, is read for itself.
        {"{\"dir\":\"C:/x\",\"url\":\"http://me:pw@host\"}",
         "{\"dir\":\"C:/x\",\"url\":\"http://***@host\"}"},
        {"file:/a,http:/me:pw@host a:\\b:\\c:\\https://me:pw@host",
         "file:/a,http:/***@host a:\\b:\\c:\\https://***@host"},
        {"no address", "no address"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(Text::WithoutUserInfo(text), shown) << text;
    }
}

TEST(Text, NearestNameIsOneOfAFewSlipsAwayAndTheFirstOfThoseEquallyNear) {
    const std::vector<std::string_view> known = {"maxHealth", "Creep", "Bow", "Bows2", "Grunt"};
    const struct {
        std::string_view name;
        std::optional<std::string> nearest;
    } cases[] = {
        {"maxHealht", "maxHealth"},
        {"MAXHEALTH", "maxHealth"},
        {"Creeep", "Creep"},
        {"Bows", "Bow"},
        {"Grunt", std::nullopt},
        {"Gnurt", std::nullopt},
        {"", std::nullopt},
        {"Bowl", "Bow"},
        {std::string(65, 'B'), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text::Nearest(c.name, known), c.nearest) << c.name;
    }
}

TEST(Text, CutsOnlyBetweenCharacters) {
    const struct {
        std::string_view text;
        size_t bytes;
        std::string_view expected;
    } cases[] = {
        {"abc", 5, "abc"},      {"abc", 2, "ab"},
        {"a\u00E9b", 2, "a"},   {"\u20AC\u20AC", 5, "\u20AC"},
        {"\U0001F600x", 3, ""}, {"\x80\x80\x80\x80\x80", 4, "\x80\x80\x80\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text::CutAt(c.text, c.bytes), c.expected) << c.text << " at " << c.bytes;
    }
}

TEST(Text, FormatsFloats) {
    const struct {
        float value;
        const char* format;
        const char* expected;
    } cases[] = {{120, "", "120"},
                 {1.0f / 3, "", "0.3333333"},
                 {1e7f, "", "1E+07"},
                 {1e-5f, "", "1E-05"},
                 {-0.0f, "", "0"},
                 {-INFINITY, "f1", "-Infinity"},
                 {2.675f, "0.00", "2.68"},
                 {0.25f, "f1", "0.3"},
                 {-0.04f, "f1", "0.0"},
                 {-9.96f, "F1", "-10.0"},
                 {1.5f, "0.##", "1.5"},
                 {7, "00", "07"},
                 {1234567, "n0", "1,234,567"},
                 {1e10f, "0", "10000000000"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Text::FromFloat(c.value, c.format), c.expected);
    }
    EXPECT_THROW(Text::FromFloat(1, "q"), FormatError);
}

TEST(Text, ParsesOnlyWholeTexts) {
    EXPECT_EQ(Text::ParseInt(" +12 "), 12);
    for (const char* text : {"", "1.5", "12x", "+-1", "99999999999"}) {
        EXPECT_EQ(Text::ParseInt(text), std::nullopt) << text;
    }
}

TEST(Json, TellsTheKindsApart) {
    std::vector<std::string_view> kinds;
    for (const Json& node :
         ParseJson(R"([null, {}, [], "", -2147483648, 2147483648, 2.0, true])")) {
        kinds.push_back(ToString(KindOf(node)));
    }
    EXPECT_THAT(
        kinds, ElementsAre("None", "Object", "Array", "String", "Int", "Long", "Float", "Boolean"));
}

TEST(Json, SaysWhereADocumentIsBroken) {
    EXPECT_THAT([] { ParseJson("{\n\"a\": }", "Lanes.json"); },
                ThrowsMessage<FormatError>(AllOf(HasSubstr("Lanes.json"), HasSubstr("line 2"))));
    EXPECT_THROW(ParseJson(std::string(500, '[') + std::string(500, ']')), FormatError);
    EXPECT_NO_THROW(ParseJson("\"\\\"" + std::string(500, '[') + "\""));
    EXPECT_THROW(Member(ParseJson("[]"), "a"), KeyNotFoundError);
}

TEST(Json, CountsEveryValueButNoKeyBeforeParsing) {
    const struct {
        const char* text;
        uint64_t values;
    } cases[] = {{"{}", 1},
                 {R"({"a": 1, "b": [true, null, -2.5e3]})", 6},
                 {R"({"a": {"b": {}}, "c": []})", 4},
                 {R"(["x", "{[,:\"", {"k\\": "v"}])", 5},
                 {" [ 1 , 2 ]\n", 3}};
    for (const auto& c : cases) {
        JsonValues.ResetPeak();
        RequireJsonShape(c.text);
        EXPECT_EQ(JsonValues.Peak(), c.values) << c.text;
        EXPECT_NO_THROW(ParseJson(c.text)) << c.text;
    }
    const auto numbers = [](size_t count) {
        std::string text = "[";
        for (size_t i = 0; i < count; ++i) {
            text += i ? ",0" : "0";
        }
        return text + "]";
    };
    EXPECT_NO_THROW(RequireJsonShape(numbers(JsonValues.Figure() - 1)));
    EXPECT_THAT([&] { ParseJson(numbers(JsonValues.Figure()), "Unit.json"); },
                ThrowsMessage<TooLargeError>(HasSubstr("Unit.json: it holds 1000001 values")));
}

TEST(Json, KeysWrittenTwiceInOneObjectAreFoundWithTheirPlace) {
    const struct {
        const char* text;
        std::vector<std::string> found;
    } cases[] = {
        {R"({"a": 1, "b": {"a": 2}, "c": [{"a": 3}, {"a": 4}]})", {}},
        {R"({"a": 1, "b": 2, "a": 3})",
         {R"(the key "a" is written twice in one object; the last one counts)"}},
        {R"({"Lanes": {"Road": {"Route": [], "Route": []}}})",
         {R"(the key "Route" is written twice in one object (at Lanes.Road); the last one counts)"}},
        {R"({"List": [1, {"x": 0}, [], {"Name": "a", "Name": "b"}]})",
         {R"(the key "Name" is written twice in one object (at List[3]); the last one counts)"}},
        {R"({"a": 1, "a": 2, "a": 3, "b": 1, "b": )",
         {"the key \"a\" is written twice in one object; the last one counts",
          "the key \"a\" is written twice in one object; the last one counts",
          "the key \"b\" is written twice in one object; the last one counts"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> found;
        for (const KeyWrittenTwice& key : KeysWrittenTwice(c.text)) {
            found.push_back(key.Text());
        }
        EXPECT_EQ(found, c.found) << c.text;
    }
    std::string many = "{";
    for (int i = 0; i < 100'000; ++i) {
        many += R"("k": 0, )";
    }
    EXPECT_EQ(KeysWrittenTwice(many + R"("k": 0})").size(), 5u);
}

TEST(Json, ObjectsKeepFileOrderAndFindEveryKeyWhateverTheirSize) {
    for (const int size : {3, 9, 1000}) {
        std::string text = "{";
        for (int i = size - 1; i >= 0; --i) {
            text += fmt::format("\"k{}\": {}, ", i, i);
        }
        // A repeated key keeps its first place and takes its last value.
        text += fmt::format("\"k{}\": -1}}", size - 1);
        Json object = ParseJson(text);
        ASSERT_EQ(object.size(), static_cast<size_t>(size)) << size;
        EXPECT_EQ(object.begin().key(), fmt::format("k{}", size - 1)) << size;
        EXPECT_EQ(object.begin().value(), -1) << size;
        for (int i = 0; i < size - 1; ++i) {
            const Json* member = FindMember(object, fmt::format("k{}", i));
            ASSERT_NE(member, nullptr) << size << " " << i;
            EXPECT_EQ(*member, i);
        }
        EXPECT_EQ(FindMember(object, "k"), nullptr);

        // Taking members out and putting new ones in keeps the others where they were.
        Json copy = object;
        copy.erase("k1");
        copy["added"] = true;
        EXPECT_FALSE(copy.contains("k1"));
        EXPECT_TRUE(object.contains("k1"));
        EXPECT_EQ(copy.size(), object.size());
        EXPECT_EQ(std::prev(copy.end()).key(), "added");
        for (int i = 2; i < size - 1; ++i) {
            EXPECT_EQ(copy.at(fmt::format("k{}", i)), i) << size;
        }
        copy.clear();
        EXPECT_EQ(FindMember(copy, "k2"), nullptr);
        copy["k2"] = 2;
        EXPECT_EQ(Member(copy, "k2"), 2);
    }
}

TEST(Files, ReplacesFilesWholeAndLeavesNoDraft) {
    const Tests::TemporaryFolder folder;
    folder.Write("b/file", "old and long");
    EXPECT_EQ(Files::Read(folder.Write("b/file", "new")), "new");
    EXPECT_THROW(folder.Write("b", "a folder is in the way"), IoError);
    EXPECT_THAT(Files::List(folder.Path()), ElementsAre("b/file"));
    EXPECT_THROW(Files::Read(folder.Path() / "b"), IoError);
}

TEST(Files, NeitherFollowsNorWaitsOnWhatIsPlantedBesideAFile) {
    const Tests::TemporaryFolder folder, outside;
    const Files::Path file = folder.Path() / "preferences.json";
    const Files::Path target = outside.Write("target", "untouched");

    // A link where a draft went, or in the file's place, leads the write nowhere else.
    const std::string planted = fmt::format("preferences.json.{}.new", getpid());
    ASSERT_EQ(symlink(target.c_str(), (folder.Path() / planted).c_str()), 0);
    Files::Write(file, "saved");
    EXPECT_EQ(Files::Read(file), "saved");
    std::filesystem::remove(file);
    ASSERT_EQ(symlink(target.c_str(), file.c_str()), 0);
    Files::Write(file, "saved again");
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_EQ(Files::Read(target), "untouched");
    EXPECT_THAT(Files::List(folder.Path()), ElementsAre("preferences.json"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / planted));

    // A pipe has no writer and no reader: neither call may wait on it.
    const Files::Path pipe = folder.Path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_THAT([&] { Files::Read(pipe); },
                ThrowsMessage<IoError>(HasSubstr("pipe: it is not a regular file")));
    EXPECT_THAT([&] { Files::Write(pipe, "x"); },
                ThrowsMessage<IoError>(HasSubstr("pipe: it is not a regular file")));
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

TEST(Files, ASaveGetsPastWhatAnotherUserPlantsInASharedFolder) {
    // Neither may be the superuser, who may remove what anyone plants.
    const Tests::OtherAccount player;
    const Tests::OtherAccount planter;
    for (const Tests::OtherAccount* account : {&player, &planter}) {
        if (!account->WhyNot().empty()) {
            GTEST_SKIP() << account->WhyNot();
        }
    }
    const Tests::TemporaryFolder folder;
    ASSERT_EQ(chmod(folder.Path().c_str(), 01777), 0);
    const Files::Path report = folder.Path() / "report.json";
    const Files::Path go = folder.Path() / "go";
    const pid_t saver = player.Start([&] {
        while (!std::filesystem::exists(go)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        try {
            Files::Write(report, "saved");
            return Files::Read(report) == "saved";
        } catch (const IoError&) {
            return false;
        }
    });
    // The name of a draft of that process, taken before it saves, as by one who watches for it.
    const std::string planted = fmt::format("report.json.{}.new", saver);
    EXPECT_TRUE(
        planter.Does([&] { return symlink("/nowhere", (folder.Path() / planted).c_str()) == 0; }));
    folder.Write("go", "");
    EXPECT_TRUE(Tests::OtherAccount::Succeeded(saver));

    // Nothing of the save's is left beside it, and what was planted is as it was.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        names.push_back(entry.path().filename().string());
    }
    std::ranges::sort(names);
    EXPECT_THAT(names, ElementsAre("go", "report.json", planted));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / planted));
}

TEST(Files, AFileOverItsBoundIsRefusedByNameBeforeItIsRead) {
    const Tests::TemporaryFolder folder;
    // Sparse: the size is set, not written, so a read that went ahead would take the memory.
    const Files::Path sparse = folder.Path() / "Unit.json";
    ASSERT_EQ(close(open(sparse.c_str(), O_CREAT | O_WRONLY, 0600)), 0);
    ASSERT_EQ(truncate(sparse.c_str(), off_t{8} << 30), 0);
    EXPECT_THAT([&] { Files::Read(sparse); },
                ThrowsMessage<TooLargeError>(
                    AllOf(HasSubstr(sparse.string()), HasSubstr("larger than 16 MiB"))));

    const Files::Path exact = folder.Write("exact", std::string(1000, 'x'));
    EXPECT_EQ(Files::Read(exact, 1000).size(), 1000u);
    EXPECT_THAT([&] { Files::Read(exact, 999); },
                ThrowsMessage<TooLargeError>(HasSubstr("larger than 999 bytes")));

    // A file of the kernel's says it is empty and is not: the bound holds while reading too.
    EXPECT_THROW(Files::Read("/proc/self/status", 16), TooLargeError);
}

TEST(Files, RemovesOnlyTheDraftsOfProcessesThatAreGone) {
    const Tests::TemporaryFolder folder;
    const Files::Path file = folder.Path() / "preferences.json";
    // The highest process number that Linux hands out is below 2^22.
    const std::string gone = fmt::format("preferences.json.{}.new", (1 << 22) + 1);
    const std::string running = fmt::format("preferences.json.{}.new", getppid());
    // Drafts are now written in a folder of their own.
    const std::string goneFolder = fmt::format("preferences.json.{}-x1y2.new", (1 << 22) + 1);
    for (const std::string& name : {gone, running, std::string("preferences.json.x.new"),
                                    std::string("other.json.1.new"), goneFolder + "/draft"}) {
        folder.Write(name, "draft");
    }
    EXPECT_EQ(Files::RemoveStaleDrafts(file), 2);
    EXPECT_THAT(Files::List(folder.Path()),
                ElementsAre("other.json.1.new", "preferences.json." + running.substr(17),
                            "preferences.json.x.new"));
}

TEST(Files, RefusesNamesThatLeaveTheirFolder) {
    EXPECT_TRUE(Files::IsSafeRelativePath("Campaign/a..b/Level 1"));
    for (const char* name : {"", "/etc", "..", "a/../../b", "a\\b", "a\nb"}) {
        EXPECT_FALSE(Files::IsSafeRelativePath(name)) << name;
    }
}

TEST(Process, RunsAProgramWithoutAShellAndKeepsWhatItSaid) {
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string output;
    } cases[] = {
        {{"-c", "echo out; echo err >&2; exit 3"}, 3, "out\nerr\n"},
        {{"-c", "echo \"$0\"", "a b; exit 5"}, 0, "a b; exit 5\n"},
        {{"-c", "head -c 200000 /dev/zero"}, 0, std::string(64 * 1024, '\0')},
    };
    for (const auto& c : cases) {
        const Process::Outcome outcome = Process::Run("/bin/sh", c.arguments);
        EXPECT_EQ(outcome.Status, c.status) << c.arguments[1];
        EXPECT_EQ(outcome.Output, c.output) << c.arguments[1];
    }
    const Process::Outcome missing = Process::Run("/nowhere/baker", {});
    EXPECT_EQ(missing.Status, -1);
    EXPECT_THAT(missing.Output, testing::HasSubstr("/nowhere/baker"));
}

/// Whether the process is gone, or left only for its parent to collect.
bool HasEnded(const std::string& pid) {
    const std::string status = "/proc/" + pid + "/status";
    if (!Files::Exists(status)) {
        return true;
    }
    return Files::Read(status).find("State:\tZ") != std::string::npos;
}

TEST(Process, KillsAProgramAndWhatItStartedAtTheDeadline) {
    using namespace std::chrono_literals;
    const Process::Limits limits{.Deadline = 300ms};
    const auto start = std::chrono::steady_clock::now();
    // The shell says the number of what it started in the background, and waits for that.
    const Process::Outcome outcome =
        Process::Run("/bin/sh", {"-c", "sleep 30 & echo $!; wait; echo never"}, limits);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(outcome.TimedOut);
    EXPECT_EQ(outcome.Status, -1);
    EXPECT_EQ(outcome.Signal, SIGKILL);
    EXPECT_LT(took, 3s);
    EXPECT_EQ(Process::WhyItStopped(outcome, limits), "took longer than 0.3 s, and was stopped");
    const std::string started = outcome.Output.substr(0, outcome.Output.find('\n'));
    ASSERT_FALSE(started.empty());
    EXPECT_THAT(outcome.Output, testing::Not(HasSubstr("never")));
    // The kill reaches the whole group at once, but the system may take a moment over it.
    for (int i = 0; i < 100 && !HasEnded(started); ++i) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(HasEnded(started)) << started;

    // One that ends in time is waited for as before, and nothing is said of it.
    const Process::Outcome quick = Process::Run("/bin/sh", {"-c", "echo done"}, limits);
    EXPECT_FALSE(quick.TimedOut);
    EXPECT_EQ(quick.Status, 0);
    EXPECT_EQ(quick.Output, "done\n");
    EXPECT_EQ(Process::WhyItStopped(quick, limits), "");
}

TEST(Process, WhatAProgramLeftBehindEndsWithItWhenItEndsOfItself) {
    using namespace std::chrono_literals;
    // The background process lets go of the output, so nothing else would wait for it.
    const Process::Outcome outcome =
        Process::Run("/bin/sh", {"-c", "sleep 30 >/dev/null 2>&1 & echo $!"});
    EXPECT_EQ(outcome.Status, 0);
    const std::string left = outcome.Output.substr(0, outcome.Output.find('\n'));
    ASSERT_FALSE(left.empty());
    for (int i = 0; i < 100 && !HasEnded(left); ++i) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(HasEnded(left)) << left;
}

TEST(Process, AProgramDoesNotOutliveAProcessThatWasKilledWhileWaitingForIt) {
    using namespace std::chrono_literals;
    const Tests::TemporaryFolder folder;
    const Files::Path said = folder.Path() / "pid";
    const std::string script = "echo $$ >" + said.string() + ".new; mv " + said.string() + ".new " +
                               said.string() + "; exec sleep 30";
    const pid_t waiter = fork();
    ASSERT_GE(waiter, 0);
    if (waiter == 0) {
        Process::Run("/bin/sh", {"-c", script});
        _exit(0);
    }
    for (int i = 0; i < 500 && !Files::Exists(said); ++i) {
        std::this_thread::sleep_for(10ms);
    }
    kill(waiter, SIGKILL);
    waitpid(waiter, nullptr, 0);
    ASSERT_TRUE(Files::Exists(said));
    std::string started = Files::Read(said);
    started.erase(started.find_last_not_of('\n') + 1);
    for (int i = 0; i < 200 && !HasEnded(started); ++i) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(HasEnded(started)) << started;
}

TEST(Process, HoldsAProgramToItsLimits) {
    using namespace std::chrono_literals;
    const Tests::TemporaryFolder folder;
    const std::string file = (folder.Path() / "written").string();
    const Process::Limits limits{
        .Deadline = 20s, .ProcessorTime = 1s, .DataBytes = 64 << 20, .FileBytes = 1 << 20};
    // The shell's own account of its limits: seconds, KiB, and blocks of 512 bytes.
    const Process::Outcome told =
        Process::Run("/bin/sh", {"-c", "ulimit -t; ulimit -d; ulimit -f; ulimit -c"}, limits);
    EXPECT_EQ(told.Output, "1\n65536\n2048\n0\n");

    const struct {
        const char* name;
        std::string script;
        int signal;
        const char* reason;
    } cases[] = {
        {"Processor", "while :; do :; done", SIGXCPU,
         "used more than 1 s of processor time, and was stopped"},
        {"File", "exec head -c 2000000 /dev/zero >" + file, SIGXFSZ,
         "would have written a file larger than 1 MiB, and was stopped"},
        // Someone else's kill, as the system's when it runs short of memory, long before the
        // program used its processor time.
        {"Killed", "kill -KILL $$", SIGKILL,
         "was killed by signal 9 (Killed), with at most 64 MiB of memory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = std::chrono::steady_clock::now();
        const Process::Outcome outcome = Process::Run("/bin/sh", {"-c", c.script}, limits);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
        EXPECT_FALSE(outcome.TimedOut);
        EXPECT_EQ(outcome.Signal, c.signal);
        EXPECT_EQ(Process::WhyItStopped(outcome, limits), c.reason);
    }
    EXPECT_EQ(std::filesystem::file_size(file), 1u << 20);

    // A text of 100 MB does not fit in 64 MB; the shell gives up one way or another.
    const std::string big = "x=$(head -c 100000000 /dev/zero | tr '\\0' x); echo ${#x}";
    const Process::Outcome starved = Process::Run("/bin/sh", {"-c", big}, limits);
    EXPECT_TRUE(starved.Status > 0 || starved.Signal != 0) << starved.Output;
    EXPECT_THAT(starved.Output, testing::Not(HasSubstr("100000000")));
    EXPECT_EQ(Process::Run("/bin/sh", {"-c", big}).Output, "100000000\n");
}

TEST(Process, AStopOfThisProcessEndsTheWaitAndTheProgram) {
    using namespace std::chrono_literals;
    // In a process of its own, as the stop is the whole process's.
    EXPECT_EXIT(
        {
            StopSignal::SetDeadline(Time::RealTime() + 0.2, "out of time");
            const auto start = std::chrono::steady_clock::now();
            const Process::Outcome outcome = Process::Run("/bin/sleep", {"30"}, {.Deadline = 20s});
            const bool prompt = std::chrono::steady_clock::now() - start < 5s;
            std::_Exit(outcome.Abandoned && !outcome.TimedOut && outcome.Signal == SIGKILL && prompt
                           ? 0
                           : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(StopSignal, IsHeardOnceWhileLongWorkAsksAndAClosedPipeIsAnError) {
    EXPECT_EXIT(
        {
            StopSignal::Watch();
            bool fine = !StopSignal::Requested();
            StopSignal::ThrowIfRequested();
            int ends[2];
            fine = fine && pipe(ends) == 0 && close(ends[0]) == 0;
            fine = fine && write(ends[1], "x", 1) < 0 && errno == EPIPE;
            raise(SIGTERM);
            fine = fine && StopSignal::Requested() && StopSignal::Received() == "SIGTERM";
            try {
                StopSignal::ThrowIfRequested();
                fine = false;
            } catch (const StopSignal::Stopped& stopped) {
                fine = fine && std::string_view(stopped.what()) ==
                                   "The run was stopped from outside (SIGTERM).";
            }
            if (!fine) {
                std::_Exit(1);
            }
            // The second is obeyed.
            raise(SIGTERM);
            std::_Exit(2);
        },
        testing::KilledBySignal(SIGTERM), "");
}

TEST(StopSignal, ADeadlineIsHeardAsAStopWithItsOwnLine) {
    EXPECT_EXIT(
        {
            StopSignal::SetDeadline(Time::RealTime() + 0.05, "The time is up.");
            const bool before = !StopSignal::Requested() && StopSignal::Reason().empty();
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            const bool after = StopSignal::Requested() && StopSignal::DeadlinePassed() &&
                               StopSignal::Reason() == "The time is up.";
            std::_Exit(before && after ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(Process, GivesAProgramDescriptorsByNumber) {
    const Tests::TemporaryFolder folder;
    const int folderFd = open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folderFd, 0);
    // What is given as 3 is the folder whatever its name has since become.
    std::filesystem::rename(folder.Path(), folder.Path().string() + "-moved");
    const Process::Outcome outcome = Process::Run(
        "/bin/sh", {"-c", "echo made >" + Process::PathOfDescriptor(3).string() + "/file"},
        {.Descriptors = {folderFd}});
    std::filesystem::rename(folder.Path().string() + "-moved", folder.Path());
    close(folderFd);
    EXPECT_EQ(outcome.Status, 0) << outcome.Output;
    EXPECT_EQ(Files::Read(folder.Path() / "file"), "made\n");
}

TEST(Process, KeepsTheNumbersOfAClosedStandardOutputAndErrorFromWhatIsOpenedNext) {
    const Tests::TemporaryFolder folder;
    EXPECT_EXIT(
        {
            close(STDOUT_FILENO);
            close(STDERR_FILENO);
            Process::KeepStandardDescriptorsOpen();
            const int opened = open((folder.Path() / "file").c_str(), O_WRONLY | O_CREAT, 0600);
            const bool printable =
                write(STDOUT_FILENO, "x", 1) == 1 && write(STDERR_FILENO, "x", 1) == 1;
            std::_Exit(opened > STDERR_FILENO && printable &&
                               std::filesystem::file_size(folder.Path() / "file") == 0
                           ? 0
                           : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(Process, GivesTheDescriptorsThatHoldTheNumbersOfAClosedOutput) {
    const Tests::TemporaryFolder folder;
    Files::Write(folder.Path() / "first", "first ");
    Files::Write(folder.Path() / "second", "second");
    EXPECT_EXIT(
        {
            // As in a run whose standard output and error were closed when it started.
            close(STDOUT_FILENO);
            close(STDERR_FILENO);
            const int first = open((folder.Path() / "first").c_str(), O_RDONLY | O_CLOEXEC);
            const int second = open((folder.Path() / "second").c_str(), O_RDONLY | O_CLOEXEC);
            const Process::Outcome outcome = Process::Run("/bin/sh", {"-c", "cat <&3; cat <&4"},
                                                          {.Descriptors = {first, second}});
            std::_Exit(first == STDOUT_FILENO && second == STDERR_FILENO && outcome.Status == 0 &&
                               outcome.Output == "first second"
                           ? 0
                           : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Platform
