/*
 * Checks where EventLogger sends events, revenue and user properties: to analytics, to the social
 * SDK once that runs, and to Java when running on Android. The services are singletons and the
 * running platform is a global setting, so the tests read the recorded calls back from them.
 */
#include "engine/common/EventLogger.h"
#include "platform/services/AnalyticsSdk.h"
#include "platform/services/Application.h"
#include "platform/services/JavaClass.h"
#include "platform/services/SocialSdk.h"
#include "tests/support/SceneTest.h"

namespace QELM::Engine {
namespace {

using Platform::RuntimePlatform;

class EventLoggerTest : public Tests::SceneTest {
protected:
    // The platform is global, so it is restored here, which also happens when a failed ASSERT
    // leaves a test early.
    ~EventLoggerTest() override {
        Platform::Application::RunningOn = Platform::Application::BuiltFor;
    }

    Platform::AnalyticsSdk& Service = Platform::AnalyticsSdk::Instance();
    Platform::SocialSdk& Social = Platform::SocialSdk::Instance();
};

TEST_F(EventLoggerTest, TheLaunchReachesAnalyticsOnly) {
    EventLogger::Init();

    EXPECT_TRUE(Service.IsInitialized() && Service.IsLogging());
    ASSERT_EQ(Service.Events().size(), 1u);
    EXPECT_EQ(Service.Events()[0].Name, "App Launch");
    EXPECT_EQ(Service.Events()[0].Properties, "");
    EXPECT_TRUE(Social.AppEvents().empty());
}

TEST_F(EventLoggerTest, EventsAreMirroredOnceTheSocialSdkRuns) {
    Social.Init();
    EventLogger::LogEvent("Dictionary", {{"Wave", 3}, {"Type", "Auto"}});
    EventLogger::LogEvent("Text", std::string(R"({"b":1,"a":2})"));
    EventLogger::LogEvent("Empty", "");
    EventLogger::LogEvent("Malformed", std::string_view("{oops"));
    // The cast gives the null pointer a type, so the call passes a C string. Null is logged like
    // empty text.
    EventLogger::LogEvent("Null", static_cast<const char*>(nullptr));

    // Row i belongs to the i-th LogEvent call above. Text that is not JSON reaches analytics
    // unchanged, while the social SDK gets null parameters. The keys b and a keep their written
    // order.
    const struct {
        const char* properties;
        const char* parameters;
    } expected[] = {{R"({"Wave":3,"Type":"Auto"})", R"({"Wave":3,"Type":"Auto"})"},
                    {R"({"b":1,"a":2})", R"({"b":1,"a":2})"},
                    {"", "null"},
                    {"{oops", "null"},
                    {"", "null"}};
    ASSERT_EQ(Service.Events().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(Service.Events().at(i).Properties, expected[i].properties);
        EXPECT_EQ(Social.AppEvents().at(i).Parameters.dump(), expected[i].parameters);
    }
}

TEST_F(EventLoggerTest, RevenueAddsUp) {
    // The total is compared with its earlier value, so revenue logged before does not matter. Both
    // amounts are exact in binary, so the sum can be compared for equality.
    const double before = Service.Revenue();
    EventLogger::LogRevenue(1.5);
    EventLogger::LogRevenue(0.25);
    EXPECT_EQ(Service.Revenue() - before, 1.75);
}

TEST_F(EventLoggerTest, UserPropertiesReachJavaOnAndroidOnly) {
    // Analytics collects the properties of both calls, but Java is called only for the second and
    // gets just that call's level, not the hero set earlier.
    Platform::Application::RunningOn = RuntimePlatform::IOS;
    EventLogger::SetUserProperties({{"hero", "Wren"}});
    Platform::Application::RunningOn = RuntimePlatform::Android;
    EventLogger::SetUserProperty("level", 12);

    EXPECT_EQ(Service.UserProperties(), Platform::ParseJson(R"({"hero": "Wren", "level": 12})"));
    const auto& calls = Platform::JavaClass::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Method, "updateUserProperties");
    EXPECT_EQ(Platform::ParseJson(calls[0].Argument), Platform::ParseJson(R"({"level": 12})"));
}

}  // namespace
}  // namespace QELM::Engine
