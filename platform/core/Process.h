#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Files.h"

/// What the program asks of its own process, and of the programs that it starts.
namespace Platform::Process {

/// What the C library's GLIBC_TUNABLES should hold to back the heap with huge pages, given what
/// it holds now; empty when it is to stay as it is, because it already says how big the heap's
/// pages are to be (which is also how a user turns them off: `glibc.malloc.hugetlb=0`).
std::string TunablesWithHugePages(std::string_view current);

/// A crowd's units, actors and widgets are many small heap objects that every frame visits in
/// turn; on ordinary 4 KiB pages most of those visits miss the address cache. The C library puts
/// the heap on huge pages only when told so as the process starts, so this starts the program
/// anew, once, with the same arguments and that setting. Call it first thing in `main`: it
/// returns when nothing is to change, the platform has no such setting, or the restart failed,
/// and then the program goes on as it is.
void RestartWithHugePageHeap(char** argv);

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
    /// What it wrote to its standard output and error, together, cut to the last 64 KiB.
    std::string Output;
};

/// Runs `program` with `arguments` and waits for it, within `limits`. Nothing goes through a
/// shell. The program leaves no core dump, and is the first of a process group of its own, so that
/// what it starts ends with it at the deadline. Where the system allows it, the program is killed
/// when the thread that called this ends, so call it from one that waits as long as it does.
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
