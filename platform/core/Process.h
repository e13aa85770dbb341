#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Files.h"

/// What the program asks of its own process, and of the programs that it starts.
namespace Platform::Process {

/// Opens the null device as each of standard input, output and error that the process was started
/// without (as by `>&-`), so that no file that it opens later takes their number and is given
/// what is printed. Call it first thing, before anything is opened.
void KeepStandardDescriptorsOpen();

/// What a program started by `Run` may take. A zero leaves that resource as this process has it.
struct Limits {
    /// Wall-clock time from its start; at the end of it the program, and every program that it
    /// started in turn, is killed.
    std::chrono::milliseconds Deadline{0};
    /// Processor time; past it the system stops the program.
    std::chrono::seconds ProcessorTime{0};
    /// Its heap and every other private memory that it may write, in bytes: an allocation past it
    /// fails. A program built with the address sanitizer reserves terabytes for itself, so give
    /// such a one none.
    uint64_t DataBytes = 0;
    /// The largest file that it may write, in bytes; a longer write stops it.
    uint64_t FileBytes = 0;
    /// Open descriptors that it gets as 3, 4, and so on, in this order, say of a folder that it is
    /// to write in whatever becomes of the folder's name. The caller keeps them.
    std::vector<int> Descriptors;
};

/// How another program ended.
struct Outcome {
    /// Its exit status; -1 when it could not be started or did not exit by itself.
    int Status = -1;
    /// The signal that ended it; 0 when it exited, or never started.
    int Signal = 0;
    /// Whether it was still running at its deadline, and so was killed.
    bool TimedOut = false;
    /// Whether this process was asked to stop (`StopSignal::Requested`) while it waited, and so
    /// killed the program.
    bool Abandoned = false;
    /// The processor time that it used, its own and that of what it waited for.
    std::chrono::milliseconds ProcessorTime{0};
    /// What it wrote to its standard output and error, together, cut to the last 64 KiB.
    std::string Output;
};

/// Runs `program` with `arguments` and waits for it, within `limits`. Nothing goes through a
/// shell. The program leaves no core dump, and is the first of a process group of its own, so that
/// what it starts ends with it at the deadline. Where the system allows it, the program is killed
/// when the thread that called this ends, so call it from one that waits as long as it does. A
/// stop of this process ends the wait as the deadline does.
Outcome Run(const Files::Path& program, const std::vector<std::string>& arguments,
            const Limits& limits = {});

/// Why a program that did not exit by itself ended, in words: "took longer than 10 s" and the
/// like, by the limit that it met; empty when it exited.
std::string WhyItStopped(const Outcome& outcome, const Limits& limits);

/// The path by which the process that holds `descriptor` reaches what it holds open, whatever has
/// become of the name that it was opened by: for this process's own, or for one of
/// `Limits::Descriptors` as the started program numbers it.
Files::Path PathOfDescriptor(int descriptor);

}  // namespace Platform::Process
