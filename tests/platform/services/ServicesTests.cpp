#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include "platform/core/Descriptor.h"
#include "platform/services/AnalyticsSdk.h"
#include "platform/services/LanguageSource.h"
#include "platform/services/Localization.h"
#include "platform/services/Preferences.h"
#include "platform/services/SocialSdk.h"
#include "platform/services/system/Device.h"
#include "tests/support/SceneTest.h"

namespace Platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Services : public Tests::SceneTest {
protected:
    Tests::TemporaryFolder Folder;
    Files::Path File = Folder.Path() / "preferences.json";
    Files::Descriptor Held{open(Folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};

    void OpenPreferences() const { Preferences::Open(Held.Get(), File); }
};

TEST_F(Services, PreferencesKeepTheirKindsFromRunToRun) {
    OpenPreferences();
    Preferences::SetInt("Int", -3);
    Preferences::SetFloat("Whole", 2);
    Preferences::SetFloat("Tenth", 0.1f);
    Preferences::SetString("Text", "é\n");
    Preferences::SetInt("Gone", 1);
    Preferences::DeleteKey("Gone");
    EXPECT_THROW(Preferences::SetString("Text", "\xFF"), ArgumentError);
    EXPECT_THROW(Preferences::SetFloat("Tenth", NAN), ArgumentError);
    RunFrames();
    EXPECT_TRUE(Files::Exists(File));

    Preferences::SetInt("Last", 1);
    FrameLoop::Reset();
    EXPECT_FALSE(Preferences::HasKey("Int"));
    OpenPreferences();
    EXPECT_EQ(Preferences::GetInt("Int"), -3);
    EXPECT_EQ(Preferences::GetFloat("Whole"), 2);
    EXPECT_EQ(Preferences::GetInt("Whole", 9), 9);
    EXPECT_EQ(Preferences::GetFloat("Tenth"), 0.1f);
    EXPECT_EQ(Preferences::GetString("Text"), "é\n");
    EXPECT_FALSE(Preferences::HasKey("Gone"));
    EXPECT_TRUE(Preferences::HasKey("Last"));
}

TEST_F(Services, SavingNeverWritesIntoTheOldFile) {
    Files::Write(File, R"({"A": 1})");
    const Files::Path sameFile = Folder.Path() / "link";
    std::filesystem::create_hard_link(File, sameFile);
    OpenPreferences();
    Preferences::SetInt("A", 2);
    Preferences::Save();
    EXPECT_EQ(ParseJson(Files::Read(File))["A"], 2);
    EXPECT_EQ(Files::Read(sameFile), R"({"A": 1})");
}

TEST_F(Services, MalformedPreferencesAreReportedAndSetAside) {
    const struct {
        const char* Text;
        const char* Complaint;
        int Kept;
    } cases[] = {{R"({"A": 1, "B": [])", "line 1", 0},
                 {"[1]", "expected a record", 0},
                 {R"({"B": [], "A": 1})", ": B: expected", 1}};
    for (const auto& c : cases) {
        Logged.Clear();
        Files::Write(File, c.Text);
        OpenPreferences();
        EXPECT_THAT(Logged.Errors(),
                    ElementsAre(AllOf(HasSubstr(File.string()), HasSubstr(c.Complaint))));
        EXPECT_EQ(Preferences::GetInt("A"), c.Kept);
        EXPECT_EQ(Files::Read(File.string() + ".bad"), c.Text);
    }
}

TEST_F(Services, PreferencesInAPipeAreKeptInMemoryAndDraftsOfTheDeadAreCleared) {
    const std::string draft = fmt::format("{}.{}.new", File.string(), (1 << 22) + 1);
    Files::Write(draft, "left by a crash");
    ASSERT_EQ(mkfifo(File.c_str(), 0600), 0);
    OpenPreferences();
    EXPECT_THAT(Logged.Errors(), ElementsAre(HasSubstr("not a regular file")));
    EXPECT_FALSE(std::filesystem::exists(draft));

    Preferences::SetInt("A", 1);
    RunFrames();
    EXPECT_EQ(Preferences::GetInt("A"), 1);
    EXPECT_TRUE(std::filesystem::is_fifo(File));
}

TEST_F(Services, TranslationFallsBackToTheFirstLanguage) {
    RegisterServiceTypes();
    WriteAsset("Assets/en.json", R"({"play": "Play", "quit": "Quit"})");
    SceneObject& source = Build(R"({"Components": {"LanguageSource": {"Languages": [
        {"Name": "English", "Code": "en", "Tables": ["Assets/en.json"]},
        {"Name": "German", "Code": "de-AT", "Terms": {"play": "Spielen"}}]}}})");
    int changes = 0;
    Localization::Changed().Add([&] { ++changes; });
    EXPECT_EQ(Localization::Translate("play"), "Play");

    EXPECT_FALSE(Localization::SetCurrentLanguage("French"));
    EXPECT_TRUE(Localization::SetCurrentLanguage("de-AT"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Localization::CurrentRegion(), "AT");
    EXPECT_EQ(Localization::Translate("play"), "Spielen");
    EXPECT_EQ(Localization::Translate("quit"), "Quit");
    EXPECT_EQ(Localization::Translate("other"), "");

    DestroyNow(source);
    EXPECT_EQ(Localization::Translate("play"), "");
}

TEST_F(Services, TheStandInsTakeAnythingAndGiveAwayNoSecret) {
    AnalyticsSdk& analytics = AnalyticsSdk::Instance();
    analytics.SetLogging(true);
    analytics.Init("secret-key");
    analytics.LogEventJson("Broken", "{");
    analytics.LogEvent("Bytes", Json{{"z", "\xFF"}, {"a", 1}});
    EXPECT_EQ(analytics.Events().back().Properties, "{\"z\":\"\uFFFD\",\"a\":1}");
    EXPECT_FALSE(Logged.Contains("secret"));
    EXPECT_TRUE(SocialSdk::ParseDictionary("{").is_null());

    SocialSdk& social = SocialSdk::Instance();
    int results = 0;
    social.LogInWithReadPermissions({"email"}, [&] { ++results; });
    EXPECT_FALSE(social.IsLoggedIn());
    social.ProvideAccount({.UserId = "17", .Text = "secret-token"});
    social.LogInWithReadPermissions({"email"}, [&] { ++results; });
    EXPECT_EQ(results, 2);
    ASSERT_TRUE(social.IsLoggedIn());
    EXPECT_THAT(social.CurrentAccessToken()->Description(),
                AllOf(HasSubstr("email"), Not(HasSubstr("secret"))));
}

// A script may ask for a link to be opened: only an https page is handed to the system, never a
// file, a program, a mail that could attach the player's files, or a page with a password.
TEST(Device, OpensOnlyAnHttpsPageWithoutAPassword) {
    for (const char* link :
         {"file:///etc/passwd", "javascript:alert(1)", "steam://run/1", "/usr/bin/xterm",
          "-https://example.org", "smb://host/share", "mailto:a@example.org?attach=/etc/passwd",
          "http://example.org", "https://player:hunter2@example.org/"}) {
        EXPECT_THROW(Device::OpenLink(link), ArgumentError) << link;
    }
}

}  // namespace
}  // namespace Platform
