// The program that a user starts, which becomes the game. The game links about a hundred shared
// libraries, and the system's loader takes many milliseconds to map and relocate them before any
// code of the game runs: a Ctrl-C or a `kill` in that time would end it by the signal's default
// action, with no report and no line. This program has no library to load. From its first
// instruction it holds back the signals that the game hears as a stop; they stay held, and one
// that comes meanwhile stays pending, across the exec into the game, which takes them up as it
// sets its handlers, before its libraries set themselves up. The exec keeps the process, so its
// number, its start time (from which the wall-time limit counts), its standard streams and its
// exit status are the game's.

#include <signal.h>
#include <sys/auxv.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

/// In the kernel's set of signals, signal n is bit n - 1.
constexpr unsigned long long SignalBit(int signal) {
    return 1ULL << (signal - 1);
}

constexpr std::string_view HugePagesName = "glibc.malloc.hugetlb";

}  // namespace

/// The signals that the game hears as a stop. Read by the entry point, before the C library has
/// set anything up.
extern "C" [[gnu::used]] const unsigned long long LauncherHeldSignals =
    SignalBit(SIGINT) | SignalBit(SIGTERM) | SignalBit(SIGHUP);

#define TARNWICK_AS_TEXT(value) #value
#define TARNWICK_NUMBER(value) TARNWICK_AS_TEXT(value)

// The entry point, ahead of the C library's own, which even in a program linked statically does
// some work before the first function of ours that it calls. It keeps what the system handed over
// (the stack, and the register that may name a function for the exit) as it found it.
#if defined(__x86_64__)
asm(".text\n"
    ".globl LauncherStart\n"
    ".type LauncherStart, @function\n"
    "LauncherStart:\n"
    "    mov %rdx, %r12\n"
    "    mov $" TARNWICK_NUMBER(SYS_rt_sigprocmask) ", %eax\n"
    "    mov $" TARNWICK_NUMBER(SIG_BLOCK) ", %edi\n"
    "    lea LauncherHeldSignals(%rip), %rsi\n"
    "    xor %edx, %edx\n"
    "    mov $8, %r10d\n"
    "    syscall\n"
    "    mov %r12, %rdx\n"
    "    jmp _start\n"
    ".size LauncherStart, . - LauncherStart\n");
#elif defined(__aarch64__)
asm(".text\n"
    ".globl LauncherStart\n"
    ".type LauncherStart, %function\n"
    "LauncherStart:\n"
    "    mov x19, x0\n"
    "    mov x8, #" TARNWICK_NUMBER(SYS_rt_sigprocmask) "\n"
    "    mov x0, #" TARNWICK_NUMBER(SIG_BLOCK) "\n"
    "    adrp x1, LauncherHeldSignals\n"
    "    add x1, x1, :lo12:LauncherHeldSignals\n"
    "    mov x2, #0\n"
    "    mov x3, #8\n"
    "    svc #0\n"
    "    mov x0, x19\n"
    "    b _start\n"
    ".size LauncherStart, . - LauncherStart\n");
#else
#error "The launcher's entry point is written for x86-64 and arm64 only."
#endif

namespace {

// This program links none of the game's libraries, so that nothing runs before its entry point:
// it reads UTF-8 and picks what to escape as the game's terminal lines do, with its own copy.

/// The length of the UTF-8 character that `text` begins with, or 0 where it begins with a byte
/// that starts none (overlong forms, surrogates and code points past U+10FFFF included).
size_t CharacterLength(std::string_view text) {
    const auto within = [&](size_t i, unsigned char low, unsigned char high) {
        return i < text.size() && static_cast<unsigned char>(text[i]) >= low &&
               static_cast<unsigned char>(text[i]) <= high;
    };
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return within(1, 0x80, 0xBF) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return within(1, low, high) && within(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return within(1, low, high) && within(2, 0x80, 0xBF) && within(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

/// What a character above ASCII can do to a terminal or to how a line reads: the C1 controls,
/// which some terminals obey as they do ESC sequences, the line and paragraph separators, and the
/// marks that set the direction of text. The game's own lines escape the same.
bool Hidden(char32_t c) {
    return (c >= 0x80 && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F || c == 0x2028 ||
           c == 0x2029 || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

/// Writes the line to standard error as the game writes its own: control characters but tab,
/// bytes that are not UTF-8 and the characters above shown as escapes such as `\n`, `\x1b`,
/// `\xff` or `\u202e`, so that a path cannot drive the terminal or make the line read otherwise
/// than it is.
void Tell(std::string_view line) {
    std::string shown = "tarnwick: ";
    for (std::string_view rest = line; !rest.empty();) {
        const size_t length = CharacterLength(rest);
        const auto lead = static_cast<unsigned char>(rest[0]);
        char32_t c = lead;
        for (size_t i = 1; i < length; ++i) {
            c = c << 6 | (static_cast<unsigned char>(rest[i]) & 0x3F);
        }
        if (length > 1) {
            c &= (1U << (1 + 5 * length)) - 1;
        }
        char escape[16];
        if (length == 1 && (lead == '\n' || lead == '\r')) {
            shown += lead == '\n' ? "\\n" : "\\r";
        } else if (length == 0 || (length == 1 && lead != '\t' && (lead < 0x20 || lead == 0x7F))) {
            std::snprintf(escape, sizeof escape, "\\x%02x", lead);
            shown += escape;
        } else if (length > 1 && Hidden(c)) {
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            shown += escape;
        } else {
            shown += rest.substr(0, length);
        }
        rest.remove_prefix(std::max<size_t>(length, 1));
    }
    shown += '\n';
    for (std::string_view rest = shown; !rest.empty();) {
        const ssize_t written = write(STDERR_FILENO, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        rest.remove_prefix(static_cast<size_t>(written));
    }
}

/// The game's path: beside this program, wherever it was started from and by whatever name.
/// Empty, with errno set, when the system does not say where this program is.
std::string GameBeside() {
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self);
    std::string found;
    if (length >= 0 && static_cast<size_t>(length) == sizeof self) {
        errno = ENAMETOOLONG;
        return {};
    }
    if (length >= 0) {
        found.assign(self, static_cast<size_t>(length));
    } else {
        // Where /proc is not mounted (a container, a chroot), the path that the exec was given,
        // which the working folder still resolves, through whatever links it names.
        const int why = errno;
        const auto* given = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
        char* resolved = given ? realpath(given, nullptr) : nullptr;
        if (!resolved) {
            errno = why;
            return {};
        }
        found = resolved;
        std::free(resolved);
    }
    const std::string_view path(found);
    return std::string(path.substr(0, path.rfind('/') + 1)) + TARNWICK_GAME;
}

/// What GLIBC_TUNABLES should hold to back the heap with huge pages, given what it holds now;
/// empty when it is to stay as it is, because it already says how big the heap's pages are to be
/// (which is also how a user turns them off: `glibc.malloc.hugetlb=0`).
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

/// The address sanitizer's heap is its own, and takes no such setting.
#if defined(TARNWICK_GAME_HEAP_IS_THE_SANITIZERS)
constexpr bool GameHeapIsTheCLibrarys = false;
#else
constexpr bool GameHeapIsTheCLibrarys = true;
#endif

/// A crowd's units, actors and widgets are many small heap objects that every frame visits in
/// turn; on ordinary 4 KiB pages most of those visits miss the address cache. The C library puts
/// the heap on huge pages only when told so as the process starts, which the game's is about to.
void PutHeapOnHugePages() {
    if (!GameHeapIsTheCLibrarys) {
        return;
    }
    const char* current = std::getenv("GLIBC_TUNABLES");
    const std::string tunables = TunablesWithHugePages(current ? current : "");
    if (!tunables.empty()) {
        setenv("GLIBC_TUNABLES", tunables.c_str(), 1);
    }
}

}  // namespace

int main(int, char** argv) {
    const std::string game = GameBeside();
    if (game.empty()) {
        Tell(std::string("The game cannot be found, as the system does not say where this "
                         "program is: ") +
             std::strerror(errno) + ".");
        return 1;
    }
    PutHeapOnHugePages();
    // The arguments go on as they came, the program's name among them, so that the game's help
    // and errors name the program as it was started.
    execv(game.c_str(), argv);
    Tell("The game could not be started from " + game + ": " + std::strerror(errno) + ".");
    return 1;
}
