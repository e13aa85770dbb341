#include "platform/services/system/Device.h"

#include <SDL.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <memory>

namespace Platform::Device {

void Resolution::Describe(FieldTable<Resolution>& table) {
    table.Field("Width", &Resolution::Width)
        .Field("Height", &Resolution::Height)
        .Field("RefreshRate", &Resolution::RefreshRate);
}

std::vector<Resolution> Resolutions() {
    std::vector<Resolution> resolutions;
    SDL_DisplayMode mode;
    for (int i = 0; SDL_GetDisplayMode(0, i, &mode) == 0; ++i) {
        resolutions.push_back({mode.w, mode.h, mode.refresh_rate});
    }
    return resolutions;
}

Resolution CurrentResolution() {
    SDL_DisplayMode mode;
    return SDL_GetCurrentDisplayMode(0, &mode) == 0 ? Resolution{mode.w, mode.h, mode.refresh_rate}
                                                    : Resolution();
}

bool MaySleep() {
    return SDL_IsScreenSaverEnabled();
}

void SetMaySleep(bool maySleep) {
    maySleep ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver();
}

std::string Language() {
    const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> locales(SDL_GetPreferredLocales(),
                                                                   &SDL_free);
    return locales && locales->language ? locales->language : "";
}

bool IsNetworkReachable() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) {
        return false;
    }
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> interfaces(first, &freeifaddrs);
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        if ((entry->ifa_flags & (IFF_RUNNING | IFF_LOOPBACK)) == IFF_RUNNING) {
            return true;
        }
    }
    return false;
}

void OpenLink(const std::string& link) {
    if (!link.starts_with("https://") && !link.starts_with("http://") &&
        !link.starts_with("mailto:")) {
        throw ArgumentError(fmt::format("\"{}\" is not a web or mail link", link));
    }
    if (SDL_OpenURL(link.c_str()) != 0) {
        throw IoError(fmt::format("Cannot open {}: {}", link, SDL_GetError()));
    }
}

}  // namespace Platform::Device
