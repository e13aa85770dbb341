#pragma once

#include <string_view>

/// A request from outside to stop the process, such as Ctrl-C in its terminal or `kill`: instead of
/// dying on the spot, the program hears of it and ends as it would by itself, leaving what it owes
/// (a report, an account of its errors). A second request ends it at once, as if none were heard.
namespace Platform::StopSignal {

/// From now on SIGINT, SIGTERM and SIGHUP are heard rather than obeyed, once each.
void Watch();

/// The name of the first signal heard ("SIGTERM"), empty while none was.
std::string_view Received();

}  // namespace Platform::StopSignal
