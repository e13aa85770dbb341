#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/JsonKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Process.h"
#include "platform/core/Terminal.h"
#include "platform/core/Text.h"
#include "tests/support/LogCapture.h"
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
    const Log::CauseTest ranks = [](std::string_view text) {
        return text.starts_with("deeper cause") ? 2 : text.starts_with("cause") ? 1 : 0;
    };
    Log::SetCauseTest(ranks);
    Log::Info("cause at info level is no cause");
    Log::Warning("not one");
    Log::Warning("cause one");
    Log::Error("cause two");
    Log::Info("deeper cause at info level is no cause either");
    for (size_t i = 0; i < Log::KeptErrorLines + 3; ++i) {
        Log::Error(std::string(Log::KeptLineLength * 2, 'x'));
    }
    Log::SetCauseTest(nullptr);

    const auto errors = Log::FirstErrors();
    ASSERT_EQ(errors.size(), Log::KeptErrorLines);
    EXPECT_EQ(errors[0], "cause two");
    EXPECT_EQ(errors[1].size(), Log::KeptLineLength);
    ASSERT_TRUE(Log::FirstCause());
    EXPECT_EQ(Log::FirstCause()->Text, "cause one");
    EXPECT_EQ(Log::FirstCause()->Level, LogLevel::Warning);

    // A cause that the others follow from is kept over an earlier one, though it came late.
    Log::SetCauseTest(ranks);
    Log::Error("deeper cause one");
    Log::Error("deeper cause two");
    Log::SetCauseTest(nullptr);
    EXPECT_EQ(Log::FirstCause()->Text, "deeper cause one");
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
        {"no address", "no address"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(Text::WithoutUserInfo(text), shown) << text;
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

    // A link where the draft goes, or in the file's place, leads the write nowhere else.
    ASSERT_EQ(symlink(target.c_str(), fmt::format("{}.{}.new", file.string(), getpid()).c_str()),
              0);
    Files::Write(file, "saved");
    EXPECT_EQ(Files::Read(file), "saved");
    std::filesystem::remove(file);
    ASSERT_EQ(symlink(target.c_str(), file.c_str()), 0);
    Files::Write(file, "saved again");
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_EQ(Files::Read(target), "untouched");
    EXPECT_THAT(Files::List(folder.Path()), ElementsAre("preferences.json"));

    // A pipe has no writer and no reader: neither call may wait on it.
    const Files::Path pipe = folder.Path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_THAT([&] { Files::Read(pipe); },
                ThrowsMessage<IoError>(HasSubstr("pipe: it is not a regular file")));
    EXPECT_THAT([&] { Files::Write(pipe, "x"); },
                ThrowsMessage<IoError>(HasSubstr("pipe: it is not a regular file")));
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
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
    for (const std::string& name :
         {gone, running, std::string("preferences.json.x.new"), std::string("other.json.1.new")}) {
        folder.Write(name, "draft");
    }
    EXPECT_EQ(Files::RemoveStaleDrafts(file), 1);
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

TEST(Process, AddsHugePagesToTheTunablesUnlessTheyAlreadySayHowBig) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.check=3", "glibc.malloc.check=3:glibc.malloc.hugetlb=1"},
        {"glibc.malloc.hugetlb=0", ""},
        {"glibc.malloc.check=3:glibc.malloc.hugetlb=2", ""},
    };
    for (const auto& [current, wanted] : cases) {
        EXPECT_EQ(Process::TunablesWithHugePages(current), wanted) << current;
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

}  // namespace
}  // namespace Platform
