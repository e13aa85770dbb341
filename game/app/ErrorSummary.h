#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace QELM::TarnWick {

/// The account of a run's errors that ends it, so that bad data shows without the developer log:
/// how many error lines there were, the line that names the cause that others follow from (a
/// level that is not there, or else the first file that failed to read, since what that file held
/// is then missing), and the first few errors, each with the file and line to look at where the
/// line itself does not say. Slips that are only warned of, read as written but most likely not
/// meant (a key written twice, waves under a misspelt key), are listed too, since without the
/// developer log nothing else would show them.
///
/// While one lives, the log keeps that first line and the first slips; make it before anything
/// is loaded.
class ErrorSummary {
public:
    ErrorSummary();
    ~ErrorSummary();
    ErrorSummary(const ErrorSummary&) = delete;
    ErrorSummary& operator=(const ErrorSummary&) = delete;

    /// How surely a log line of a kind names the cause of the others (see
    /// Platform::Log::CauseTest): a level that is not there, then a file of a level that could not
    /// be read or did not parse.
    static int CauseRank(Platform::LogKind kind);

    /// The lines to print, none when no error was logged. `level` is the module that the battle
    /// was played from, empty when none was; `script` is its joined trigger script, empty when
    /// none was made. Reads the level's files again to find where the names that the lines
    /// carry are written.
    std::vector<std::string> Lines(std::string_view level, std::string_view script) const;

private:
    struct Slips {
        mutable std::mutex Mutex;
        int Count = 0;
        std::vector<Platform::LogLine> First;
    };

    Slips m_slips;
    // Last, so that it stops hearing lines before what it keeps them in is gone.
    Platform::LogListener m_listener;
};

}  // namespace QELM::TarnWick
