#pragma once

#include <string>
#include <vector>

#include "platform/core/FieldTable.h"

/// What the operating system knows of the machine, or does on the game's behalf.
namespace Platform::Device {

struct Resolution {
    static void Describe(FieldTable<Resolution>& table);

    int Width = 0;
    int Height = 0;
    int RefreshRate = 0;
};

/// The first display's modes; none while no screen is open.
std::vector<Resolution> Resolutions();

/// The mode that it is in; zeros while no screen is open.
Resolution CurrentResolution();

/// Whether the display may go dark while the player does nothing.
bool MaySleep();
void SetMaySleep(bool maySleep);

/// The user's first language as a code such as "en"; empty when the system does not say.
std::string Language();

/// Whether a network interface other than the loopback is up.
bool IsNetworkReachable();

/// Hands an https address without a user name or password to the desktop's opener, spelt so that
/// it begins "https://". Anything else is refused with an ArgumentError, and nothing is started:
/// the opener would hand a mail link, another scheme or an option to a program of its choosing.
void OpenLink(const std::string& link);

}  // namespace Platform::Device
