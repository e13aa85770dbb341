#pragma once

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

/// How another program ended.
struct Outcome {
    /// Its exit status; -1 when it could not be started or did not exit by itself.
    int Status = -1;
    /// What it wrote to its standard output and error, together, cut to the last 64 KiB.
    std::string Output;
};

/// Runs `program` with `arguments` and waits for it. Nothing goes through a shell.
Outcome Run(const Files::Path& program, const std::vector<std::string>& arguments);

}  // namespace Platform::Process
