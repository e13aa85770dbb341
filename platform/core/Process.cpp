#include "platform/core/Process.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>

namespace Platform::Process {
namespace {

constexpr std::string_view HugePagesName = "glibc.malloc.hugetlb";

}  // namespace

std::string TunablesWithHugePages(std::string_view current) {
    if (current.find(HugePagesName) != std::string_view::npos) {
        return {};
    }
    std::string tunables(current);
    if (!tunables.empty()) {
        tunables += ':';
    }
    return tunables.append(HugePagesName).append("=1");
}

void RestartWithHugePageHeap(char** argv) {
#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    const char* current = std::getenv("GLIBC_TUNABLES");
    const std::optional<std::string> before =
        current ? std::optional<std::string>(current) : std::nullopt;
    const std::string tunables = TunablesWithHugePages(before.value_or(""));
    if (tunables.empty() || setenv("GLIBC_TUNABLES", tunables.c_str(), 1) != 0) {
        return;
    }
    execv("/proc/self/exe", argv);
    // Only a failed restart gets here: go on as before, with the environment as it was.
    if (before) {
        setenv("GLIBC_TUNABLES", before->c_str(), 1);
    } else {
        unsetenv("GLIBC_TUNABLES");
    }
#else
    (void)argv;
#endif
}

}  // namespace Platform::Process
