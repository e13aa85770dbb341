#pragma once

#include <string>
#include <string_view>

#include "platform/core/Json.h"
#include "platform/services/Journal.h"

namespace Platform {

/// Stands where a product-analytics service would: it keeps what it is told in memory, sends
/// nothing and never throws. Dictionaries are JSON objects.
class AnalyticsSdk {
public:
    struct LoggedEvent {
        std::string Name;
        /// JSON text, as given; it is not checked.
        std::string Properties;
    };

    static AnalyticsSdk& Instance();

    /// Whether each event also goes to the log.
    void SetLogging(bool logging) { m_logging = logging; }
    bool IsLogging() const { return m_logging; }

    /// The key is neither kept nor logged.
    void Init(std::string_view /*apiKey*/) { m_initialized = true; }
    bool IsInitialized() const { return m_initialized; }

    void LogEventJson(std::string_view name, std::string_view json);
    void LogEvent(std::string_view name, const Json& properties);
    void SetUserId(std::string_view id) { m_userId = id; }
    void SetUserProperty(std::string_view name, double value);
    /// Adds to those set before.
    void SetUserProperties(const Json& properties);
    void LogRevenue(double amount) { m_revenue += amount; }

    const std::deque<LoggedEvent>& Events() const { return m_events.Entries(); }
    const std::string& UserId() const { return m_userId; }
    const Json& UserProperties() const { return m_userProperties; }
    double Revenue() const { return m_revenue; }

private:
    bool m_logging = false;
    bool m_initialized = false;
    Journal<LoggedEvent> m_events;
    std::string m_userId;
    Json m_userProperties = Json::object();
    double m_revenue = 0;
};

}  // namespace Platform
