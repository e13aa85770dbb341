#pragma once

#include <concepts>
#include <string_view>
#include <type_traits>

#include "platform/core/Json.h"

namespace Platform {
class JavaClass;
}

namespace QELM::Engine::Analytics {

/// The one door through which the game reports usage. Everything goes to the analytics service;
/// events and user properties are mirrored to the social network. Dictionaries are JSON objects.
class EventLogger {
public:
    /// The social network takes user properties only through the Android app's helper class.
    class SoclinkHelper {
    public:
        static void SetSoclinkUserProperty(std::string_view name, double value);
        static void SetSoclinkUserProperties(const Platform::Json& properties);

        /// The class that the setting "SOCLINK_JAVA_CLASS" names, looked up on first use.
        static const Platform::JavaClass& GetSoclinkJavaClass();
    };

    /// Starts the analytics service with the setting "ANALYTICS_API_KEY" and reports the launch.
    static void Init();

    /// `LogEvent("Wave Start", {{"Wave", 3}, {"Type", "Auto_Start"}})`. The social network hears of
    /// an event only once its SDK has been started.
    static void LogEvent(std::string_view name, const Platform::Json& parameters);

    /// With the parameters as JSON text, empty or null for none. A template, so that text is not
    /// taken for a JSON string value.
    template <std::convertible_to<std::string_view> Text>
    static void LogEvent(std::string_view name, const Text& json) {
        if constexpr (std::is_pointer_v<Text>) {
            LogEventText(name, json ? std::string_view(json) : std::string_view());
        } else {
            LogEventText(name, json);
        }
    }

    static void SetUserId(std::string_view id);
    static void SetUserProperty(std::string_view name, double value);
    static void SetUserProperties(const Platform::Json& properties);
    static void LogRevenue(double amount);

private:
    static void LogEventText(std::string_view name, std::string_view json);
};

}  // namespace QELM::Engine::Analytics

namespace QELM::Engine {
using Analytics::EventLogger;
}
