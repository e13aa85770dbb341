#include "platform/services/system/Device.h"

#include <SDL.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

#include <memory>

#include "platform/core/Text.h"
#include "platform/net/Url.h"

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

namespace {

#if defined(__linux__) && !defined(__ANDROID__)
/// Hands the address to the desktop's opener, as SDL would, but with the signals as any program
/// expects them: this process ignores SIGPIPE, and an ignored signal stays ignored across an exec,
/// so the opener and the browser that it starts would go on writing to readers that are gone. The
/// opener runs on its own, in a grandchild, since it may wait for the browser to close.
void StartOpener(const std::string& address) {
    const pid_t child = fork();
    if (child < 0) {
        throw IoError(fmt::format("Cannot open {}: {}", address, std::strerror(errno)));
    }
    if (child == 0) {
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        sigemptyset(&standard.sa_mask);
        sigaction(SIGPIPE, &standard, nullptr);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        const pid_t opener = fork();
        if (opener == 0) {
            execlp("xdg-open", "xdg-open", address.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        _exit(opener < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw IoError(fmt::format("Cannot open {}: the opener could not be started", address));
    }
}
#endif

}  // namespace

void OpenLink(const std::string& link) {
    // The desktop's opener hands the text to whatever program it keeps for the kind: a mail link
    // may attach any of the player's files, another scheme may start a program, and a text that
    // begins with "-" is taken as an option. A web page over https is all that the menus open,
    // in the network library's own spelling, which begins "https://" whatever the text was.
    const std::string address = Net::PlainHttpsUrl(link);
    if (address.empty()) {
        throw ArgumentError(fmt::format(
            "{:?} is not opened: only an https address without a user name or password is.",
            Text::WithoutUserInfo(link)));
    }
#if defined(__linux__) && !defined(__ANDROID__)
    StartOpener(address);
#else
    if (SDL_OpenURL(address.c_str()) != 0) {
        throw IoError(fmt::format("Cannot open {}: {}", address, SDL_GetError()));
    }
#endif
}

}  // namespace Platform::Device
