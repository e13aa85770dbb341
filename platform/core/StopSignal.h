#pragma once

#include <string>
#include <string_view>

#include "platform/core/Errors.h"

/// A request from outside to stop the process, such as Ctrl-C in its terminal or `kill`: instead of
/// dying on the spot, the program hears of it and ends as it would by itself, leaving what it owes
/// (a report, an account of its errors). A second request ends it at once, as if none were heard.
/// A run may also be given a deadline, which long work hears of in the same way.
namespace Platform::StopSignal {

/// From now on SIGINT, SIGTERM and SIGHUP are heard rather than obeyed, once each, and one that
/// the program that became this one by exec held back for it is heard now (an exec keeps what is
/// held back, and pending, while a handler would be lost). One that the process was started with
/// ignored stays ignored (as under `nohup`). SIGPIPE is ignored, so that a reader that goes away
/// is an error of the write, and the run goes on past it. Call it first thing, before the
/// libraries set themselves up.
void Watch();

/// The name of the first signal heard ("SIGTERM"), empty while none was.
std::string_view Received();

/// From now on, once `Time::RealTime` reaches `seconds`, work that asks `Requested` is told to
/// stop, and `ThrowIfRequested` throws `Stopped` with `line` as its text.
void SetDeadline(double seconds, std::string line);

/// Whether the deadline is set and has passed.
bool DeadlinePassed() noexcept;

/// Whether the process is to stop: a signal was heard or the deadline has passed. Cheap enough
/// to ask at every file of a listing or every row of a picture.
bool Requested() noexcept;

/// Thrown from long work when it is to stop. `what()` is the line that says why.
class Stopped : public Error {
public:
    using Error::Error;
};

/// Throws Stopped when `Requested`: for the loops of long work (listing, decoding, baking), so
/// that a stop ends them within a moment.
void ThrowIfRequested();

/// The line of a stop, "The run was stopped from outside (SIGTERM)." or the deadline's; empty
/// while nothing asks the process to stop.
std::string Reason();

}  // namespace Platform::StopSignal
