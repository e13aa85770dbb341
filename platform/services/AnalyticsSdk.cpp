/*
 * Both ways of logging an event meet in LogEventJson, which adds it to the journal and, if asked,
 * to the log. User properties gather in one JSON object, where a later value replaces an earlier
 * one of the same name.
 */
#include "platform/services/AnalyticsSdk.h"

#include "platform/core/Log.h"
#include "platform/services/Resettable.h"
#include "platform/services/SocialSdk.h"

namespace Platform {

AnalyticsSdk& AnalyticsSdk::Instance() {
    return Resettable<AnalyticsSdk>();
}

void AnalyticsSdk::LogEventJson(std::string_view name, std::string_view json) {
    m_events.Add({std::string(name), std::string(json)});
    if (m_logging) {
        Log::Info("Analytics event \"{}\" {}", name, json);
    }
}

void AnalyticsSdk::LogEvent(std::string_view name, const Json& properties) {
    LogEventJson(name, properties.is_null() ? "" : SocialSdk::WriteDictionary(properties));
}

void AnalyticsSdk::SetUserProperty(std::string_view name, double value) {
    m_userProperties[std::string(name)] = value;
}

void AnalyticsSdk::SetUserProperties(const Json& properties) {
    // Updating from anything but an object would throw, so other values are ignored.
    if (properties.is_object()) {
        m_userProperties.update(properties);
    }
}

}  // namespace Platform
