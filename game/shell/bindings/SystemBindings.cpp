/*
 * Publishes the platform's services to Lua as classes of static methods and properties on a
 * HostTable. BindSystem is the way in and runs one binder for each Lua class. Most entries wrap a
 * platform function with Bind, so the work happens when a script makes the call, while those made
 * with Constant are given their value at binding time. Events go through Subscriber, which hands
 * the script a function that ends the subscription.
 */
#include "game/shell/bindings/DebugLines.h"
#include "game/shell/bindings/HostTable.h"
#include "game/shell/bindings/LogRelay.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/services/Application.h"
#include "platform/services/ApplicationEvents.h"
#include "platform/services/LanguageSource.h"
#include "platform/services/Localization.h"
#include "platform/services/Preferences.h"
#include "platform/services/folders/UserFolder.h"
#include "platform/services/system/Device.h"
#include "platform/services/system/RightToLeft.h"

namespace QELM::TarnWick {
namespace {

using Lua::Bind;
using Platform::ApplicationEvents;
using Platform::Time;
using Text = const std::string&;
using Flag = std::optional<bool>;

// Lua's names for namespaces.
struct Application {};
// Like Application, these are empty because they only serve as distinct types for
// HostTable::Class; a namespace cannot be a template argument.
struct Debug {};
struct Localization {};
struct Preferences {};
struct Screen {};

/// Adds a listener, and gives the function that removes it again.
template <typename... Arguments>
Lua::Native Subscriber(std::function<Platform::Event<Arguments...>&()> event) {
    // The event comes as a function rather than a reference, so it is looked up when a script
    // subscribes and not while the bindings are being set up.
    return Bind([event](std::function<void(Arguments...)> listener) -> std::function<void()> {
        // The listener is added while this closure is being built, because the initializer of id
        // runs then. The closure keeps the id and asks event() again on removal, so event must
        // lead to the same event both times or the id would mean nothing to it.
        return [event, id = event().Add(std::move(listener))] { event().Remove(id); };
    });
}

// Overload for events that are members of ApplicationEvents; it turns the member pointer into the
// function that the general version expects.
template <typename... Arguments>
Lua::Native Subscriber(Platform::Event<Arguments...> ApplicationEvents::*event) {
    // The auto& return type matters: with plain auto the lambda would return the event by value,
    // and could not serve as a function returning a reference. Wrapping it in std::function also
    // lets the compiler deduce Arguments.
    return Subscriber(
        std::function([event]() -> auto& { return ApplicationEvents::Get().*event; }));
}

// Only TargetFrameRate gets a setter here; the other properties are registered with a getter
// alone.
void BindApplication(HostTable& host) {
    namespace App = Platform::Application;
    namespace Device = Platform::Device;
    // Shared because the OnLog entry below captures it by copy, which keeps the relay and its
    // event alive after this function returns.
    const auto relay = std::make_shared<LogRelay>();
    host.Enum<Platform::LogLevel>("LogLevel");
    host.Class<Application>("Application")
        .StaticMethod("Quit", Bind(Platform::FrameLoop::RequestQuit))
        .StaticMethod("OpenLink", Bind(Device::OpenLink))
        .StaticProperty("Platform", Bind(+[] { return Platform::EnumName(App::RunningOn); }))
        .StaticProperty("Version", Constant(App::Version))
        .StaticProperty("Identifier", Constant(App::Identifier))
        .StaticProperty("IsDevelopmentBuild", Bind(Platform::IsDevelopmentBuild))
        .StaticProperty("DataFolder",
                        Bind(+[] { return Platform::Files::SourceAssets().string(); }))
        .StaticProperty("UserFolder", Bind(+[] { return Platform::UserFolder().string(); }))
        .StaticProperty("TargetFrameRate", Bind(+[] { return App::TargetFrameRate; }),
                        Bind(+[](int rate) { App::TargetFrameRate = rate; }))
        .StaticProperty("RunsInBackground",
                        Constant(App::BuiltFor == Platform::RuntimePlatform::Linux))
        .StaticProperty("IsNetworkReachable", Bind(Device::IsNetworkReachable))
        .StaticProperty("SystemLanguage", Bind(Device::Language))
        .StaticMethod("OnFocusChanged", Subscriber(&ApplicationEvents::FocusChanged))
        .StaticMethod("OnLowMemory", Subscriber(&ApplicationEvents::LowMemory))
        .StaticMethod("OnQuitting", Subscriber(&ApplicationEvents::Quitting))
        .StaticMethod("OnLog",
                      Subscriber(std::function([relay]() -> auto& { return relay->Logged(); })));
}

// The fallback of each getter is optional for scripts, while the store's getters are always passed
// one, so a default is filled in here.
void BindPreferences(HostTable& host) {
    namespace Store = Platform::Preferences;
    host.Class<Preferences>("Preferences")
        .StaticMethod("GetInt", Bind(+[](Text key, std::optional<int> fallback) {
                          // Without a fallback, a script's GetInt passes 0 to the store. GetFloat
                          // does the same, and GetString passes an empty text.
                          return Store::GetInt(key, fallback.value_or(0));
                      }))
        .StaticMethod("GetFloat", Bind(+[](Text key, std::optional<float> fallback) {
                          return Store::GetFloat(key, fallback.value_or(0));
                      }))
        .StaticMethod("GetString", Bind(+[](Text key, std::optional<std::string> fallback) {
                          return Store::GetString(key, fallback.value_or(""));
                      }))
        .StaticMethod("SetInt", Bind(+[](Text key, int value) { Store::SetInt(key, value); }))
        .StaticMethod("SetFloat", Bind(+[](Text key, float value) { Store::SetFloat(key, value); }))
        .StaticMethod("SetString",
                      Bind(+[](Text key, Text value) { Store::SetString(key, value); }))
        .StaticMethod("HasKey", Bind(+[](Text key) { return Store::HasKey(key); }))
        .StaticMethod("DeleteKey", Bind(+[](Text key) { Store::DeleteKey(key); }))
        .StaticMethod("DeleteAll", Bind(Store::DeleteAll))
        .StaticMethod("Save", Bind(Store::Save));
}

// Width and Height are given no setter, so a script changes the size through Resize.
void BindScreen(HostTable& host) {
    namespace Surface = Platform::Screen;
    namespace Device = Platform::Device;
    host.Class<Screen>("Screen")
        .StaticProperty("Width", Bind(Surface::Width))
        .StaticProperty("Height", Bind(Surface::Height))
        .StaticProperty("Dpi", Bind(Surface::Dpi))
        .StaticProperty("SafeArea", Bind(Surface::SafeArea))
        .StaticProperty("Orientation", Bind(+[]() -> std::string {
                            // Derived from the current size, not from a sensor: 1080 by 1920 is
                            // Portrait, and a square such as 1000 by 1000 counts as Landscape
                            // because the comparison is strict.
                            return Surface::Width() < Surface::Height() ? "Portrait" : "Landscape";
                        }))
        .StaticProperty("FullScreen", Bind(Surface::IsFullScreen), Bind(Surface::SetFullScreen))
        .StaticProperty("MaySleep", Bind(Device::MaySleep), Bind(Device::SetMaySleep))
        .StaticProperty("Resolutions", Bind(Device::Resolutions))
        .StaticMethod("Resize", Bind(Surface::Resize));
}

// Platform::Time is a type, so it can stand for its own Lua class and needs no empty struct. Scale
// is the only property here that scripts can set.
void BindTime(HostTable& host) {
    host.Class<Time>("Time")
        .StaticProperty("DeltaTime", Bind(Time::DeltaTime))
        .StaticProperty("UnscaledDeltaTime", Bind(Time::UnscaledDeltaTime))
        .StaticProperty("Now", Bind(Time::Now))
        .StaticProperty("UnscaledNow", Bind(Time::UnscaledNow))
        .StaticProperty("Scale", Bind(Time::Scale), Bind(Time::SetScale))
        .StaticProperty("FrameCount", Bind(Time::FrameCount))
        .StaticProperty("RealTime", Bind(Time::RealTime));
}

void BindDebug(HostTable& host) {
    using Platform::LogLevel;
    // Lua's own tostring is fetched once, at binding, so a script that later replaces the global
    // does not change how lines are logged. It also lets scripts log numbers, nil and tables, not
    // just text.
    const Lua::Ref toText = host.State().Globals()["tostring"];
    const auto writer = [toText](LogLevel level) {
        // Everything is captured by copy, as toText and level are locals that are gone by the time
        // a script logs.
        return Bind([=](Lua::Ref line) { Log::Write(level, toText(line).As<std::string>()); });
    };
    host.Class<Debug>("Debug")
        .StaticMethod("Log", writer(LogLevel::Info))
        .StaticMethod("LogWarning", writer(LogLevel::Warning))
        .StaticMethod("LogError", writer(LogLevel::Error))
        .StaticMethod("Assert", Bind(+[](Flag holds, std::optional<std::string> message) {
                          // An empty optional also compares unequal to true, so a missing
                          // condition fails the assertion just as false does.
                          if (holds != true) {
                              // A failed assertion is written to the log and the function then
                              // returns normally, so a script must not count on Assert to stop it.
                              Log::Error(message.value_or("Assertion failed"));
                          }
                      }))
        .StaticMethod("DrawLine",
                      Bind(+[](Platform::Vector3 from, Platform::Vector3 to,
                               std::optional<Platform::Color> color, std::optional<float> seconds) {
                          // Left-out arguments give a white line with a time of 0 seconds.
                          DebugLines::Add({from, to, color.value_or(Platform::Color::White)},
                                          seconds.value_or(0));
                      }));
}

void BindLocalization(HostTable& host) {
    namespace Texts = Platform::Localization;
    // One setter serves both CurrentLanguage and CurrentLanguageCode, so SetCurrentLanguage is
    // handed names as well as codes and must be able to take either.
    const auto choose = Bind(+[](Text language) { return Texts::SetCurrentLanguage(language); });
    host.Class<Localization>("Localization")
        .StaticMethod("Translate", Bind(+[](Text key) { return Texts::Translate(key); }))
        .StaticMethod("FixRightToLeft", Bind(Platform::FixRightToLeft))
        .StaticProperty("CurrentLanguage", Bind(Texts::CurrentLanguage), choose)
        .StaticProperty("CurrentLanguageCode", Bind(Texts::CurrentLanguageCode), choose)
        .StaticProperty("CurrentRegion", Bind(Texts::CurrentRegion))
        .StaticProperty("Languages", Bind(Texts::Languages))
        .StaticProperty("LanguageCodes", Bind(Texts::LanguageCodes))
        .StaticProperty("Sources", Bind(Texts::Sources))
        .StaticMethod("OnChanged", Subscriber(std::function(Texts::Changed)));
}

}  // namespace

// The binders above have internal linkage, so other code can reach them only through this
// function.
void BindSystem(HostTable& host) {
    BindApplication(host);
    BindPreferences(host);
    BindScreen(host);
    BindTime(host);
    BindDebug(host);
    BindLocalization(host);
}

}  // namespace QELM::TarnWick
