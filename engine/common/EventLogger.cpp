/*
 * Fans usage reports out to two services. Events go to the analytics SDK first and then, through
 * MirrorEvent, to the social SDK; user properties reach the social network by another road, a
 * static Java call made on Android only. User ids and revenue go to analytics alone. Init starts
 * analytics before it reports the launch, so it belongs ahead of the other calls.
 */
#include "engine/common/EventLogger.h"

#include "engine/common/VexaUtil.h"
#include "platform/core/Settings.h"
#include "platform/services/AnalyticsSdk.h"
#include "platform/services/Application.h"
#include "platform/services/JavaClass.h"
#include "platform/services/SocialSdk.h"

namespace QELM::Engine::Analytics {
namespace {

using Platform::AnalyticsSdk;
using Platform::Json;
using Platform::SocialSdk;

/// Well-formed, but the key of no project.
constexpr std::string_view UnsetApiKey = "00000000000000000000000000000000";

void MirrorEvent(std::string_view name, const Json& parameters) {
    SocialSdk& social = SocialSdk::Instance();
    // An event logged before the social SDK is up is dropped here, not queued, so it reaches
    // analytics alone.
    if (social.IsInitialized()) {
        social.LogAppEvent(name, std::nullopt, parameters);
    }
}

}  // namespace

void EventLogger::Init() {
    VexaUtil::LogTiming("EventLogger init");
    AnalyticsSdk& analytics = AnalyticsSdk::Instance();
    analytics.SetLogging(true);
    analytics.Init(Platform::Settings::Value("ANALYTICS_API_KEY", UnsetApiKey));
    // The string literal picks the template overload, so this goes through LogEventText as empty
    // text.
    LogEvent("App Launch", "");
}

void EventLogger::LogEvent(std::string_view name, const Json& parameters) {
    AnalyticsSdk::Instance().LogEvent(name, parameters);
    MirrorEvent(name, parameters);
}

void EventLogger::LogEventText(std::string_view name, std::string_view json) {
    AnalyticsSdk::Instance().LogEventJson(name, json);
    // The text is parsed even while the social SDK is down, since the argument is built before
    // MirrorEvent checks.
    MirrorEvent(name, json.empty() ? Json() : SocialSdk::ParseDictionary(json));
}

void EventLogger::SetUserId(std::string_view id) {
    AnalyticsSdk::Instance().SetUserId(id);
}

void EventLogger::SetUserProperty(std::string_view name, double value) {
    AnalyticsSdk::Instance().SetUserProperty(name, value);
    SoclinkHelper::SetSoclinkUserProperty(name, value);
}

void EventLogger::SetUserProperties(const Json& properties) {
    AnalyticsSdk::Instance().SetUserProperties(properties);
    SoclinkHelper::SetSoclinkUserProperties(properties);
}

void EventLogger::LogRevenue(double amount) {
    AnalyticsSdk::Instance().LogRevenue(amount);
}

void EventLogger::SoclinkHelper::SetSoclinkUserProperty(std::string_view name, double value) {
    // A single property travels as a one-member object: "Level" and 3 become {"Level": 3.0}.
    SetSoclinkUserProperties(Json::object({{name, value}}));
}

void EventLogger::SoclinkHelper::SetSoclinkUserProperties(const Json& properties) {
    if (Platform::Application::RunningOn == Platform::RuntimePlatform::Android) {
        GetSoclinkJavaClass().CallStatic("updateUserProperties",
                                         SocialSdk::WriteDictionary(properties));
    }
}

const Platform::JavaClass& EventLogger::SoclinkHelper::GetSoclinkJavaClass() {
    // Built once, on the first call, so a later change of the setting has no effect.
    static const Platform::JavaClass SoclinkJavaClass(Platform::Settings::Value(
        "SOCLINK_JAVA_CLASS", fmt::format("{}.SoclinkHelper", Platform::Application::Identifier)));
    return SoclinkJavaClass;
}

}  // namespace QELM::Engine::Analytics
