/*
 * Passes each line through Write, which hides user info and cuts the text, then under one lock
 * counts errors, keeps lines for the account, prints if enabled and calls the listeners. Info,
 * Warning, Error and Exception only choose the level, kind and subject. The state is one
 * function-local static; listeners join and leave it, and kept lines are copied out, under that
 * same lock, while the enabled flag and error count are atomics read without it.
 */
#include "platform/core/Log.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/Terminal.h"
#include "platform/core/Text.h"

namespace Platform {
namespace {

struct LogState {
    // Recursive because listeners run with the lock held: one that logs from its callback enters
    // Write again on the same thread, which a plain mutex does not allow.
    std::recursive_mutex Mutex;
    std::vector<const LogListener::Callback*> Listeners;
    std::atomic<bool> Enabled = false;
    std::atomic<int> ErrorCount = 0;
    Log::CauseTest IsCause = nullptr;
    std::vector<LogLine> FirstErrors;
    std::optional<LogLine> FirstCause;
    int CauseRank = 0;
};

LogState& State() {
    static LogState state;
    return state;
}

// Indexed by the value of LogLevel, so the order must follow the enum: Warning is 1 and gives
// "warning: ".
constexpr std::string_view Prefixes[] = {"", "warning: ", "error: "};

std::string Kept(std::string_view text) {
    return std::string(Text::CutAt(text, Log::KeptLineLength));
}

/// Called with the lock held.
void KeepForAccount(LogState& state, LogLevel level, std::string_view text, LogKind kind,
                    const LogSubject& subject) {
    if (level == LogLevel::Error && state.FirstErrors.size() < Log::KeptErrorLines) {
        state.FirstErrors.push_back({level, Kept(text), kind, subject});
    }
    if (level != LogLevel::Info && state.IsCause) {
        // Strictly greater, so the first line of a rank stays: ranks 1, 2, 2 keep the second line,
        // and a rank of 0 never beats the starting 0.
        if (const int rank = state.IsCause(kind); rank > state.CauseRank) {
            state.FirstCause = LogLine{level, Kept(text), kind, subject};
            state.CauseRank = rank;
        }
    }
}

/// The line's text, or its start and what was left out, in `shortened`.
std::string_view WithinLength(std::string_view text, std::string& shortened) {
    if (text.size() <= Log::MaxLineLength) {
        return text;
    }
    shortened = Text::Shortened(text, Log::MaxLineLength);
    return shortened;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view written, LogKind kind, const LogSubject& subject) {
    // An address that a line quotes may hold a password, and a log is read by others. Hidden
    // before the line is cut, so that no cut leaves the start of one.
    std::string hidden;
    std::string_view whole = written;
    if (Text::QuotesUserInfo(written)) {
        hidden = Text::WithoutUserInfo(written);
        whole = hidden;
    }
    std::string shortened;
    const std::string_view text = WithinLength(whole, shortened);
    LogState& state = State();
    const std::scoped_lock lock(state.Mutex);
    if (level == LogLevel::Error) {
        ++state.ErrorCount;
    }
    KeepForAccount(state, level, text, kind, subject);
    if (state.Enabled) {
        Terminal::Error(fmt::format("{}{}", Prefixes[static_cast<int>(level)], text));
    }
    // By index, with the size read afresh, since a callback may construct a LogListener, whose
    // push_back can move the array and would invalidate an iterator.
    for (size_t i = 0; i < state.Listeners.size(); ++i) {
        (*state.Listeners[i])({level, std::string(text), kind, subject});
    }
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}

void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}

void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Exception(const std::exception& error) {
    Write(LogLevel::Error, error.what(), KindOf(error), SubjectOf(error));
}

LogKind Log::KindOf(const std::exception& error) {
    const auto* own = dynamic_cast<const Platform::Error*>(&error);
    return own == nullptr ? LogKind::Plain : own->Kind();
}

LogSubject Log::SubjectOf(const std::exception& error) {
    const auto* own = dynamic_cast<const Platform::Error*>(&error);
    return own == nullptr ? LogSubject() : own->Subject();
}

bool Log::Enabled() {
    return State().Enabled;
}

void Log::SetEnabled(bool enabled) {
    State().Enabled = enabled;
}

int Log::ErrorCount() {
    return State().ErrorCount;
}

void Log::SetCauseTest(CauseTest test) {
    const std::scoped_lock lock(State().Mutex);
    State().IsCause = test;
}

std::vector<LogLine> Log::FirstErrors() {
    const std::scoped_lock lock(State().Mutex);
    return State().FirstErrors;
}

std::optional<LogLine> Log::FirstCause() {
    const std::scoped_lock lock(State().Mutex);
    return State().FirstCause;
}

void Log::ForgetKeptLines() {
    const std::scoped_lock lock(State().Mutex);
    State().FirstErrors.clear();
    State().FirstCause.reset();
    // Left at 2, say, the old rank would keep later lines of rank 1 or 2 from becoming the new
    // cause.
    State().CauseRank = 0;
}

LogListener::LogListener(Callback callback) : m_callback(std::move(callback)) {
    const std::scoped_lock lock(State().Mutex);
    State().Listeners.push_back(&m_callback);
}

LogListener::~LogListener() {
    const std::scoped_lock lock(State().Mutex);
    // Removed by address, which holds because a listener cannot be copied. The lock waits for a
    // line that another thread is handing out, so the callback is not destroyed while it runs
    // there.
    std::erase(State().Listeners, &m_callback);
}

}  // namespace Platform
