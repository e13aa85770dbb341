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

/// Takes web and mail links only, since the system would run whatever else it is handed.
void OpenLink(const std::string& link);

}  // namespace Platform::Device
