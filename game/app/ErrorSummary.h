#pragma once

#include <string>
#include <string_view>

namespace QELM::TarnWick {

/// The account of a run's errors that ends it, so that bad data shows without the developer log:
/// how many error lines there were, the first line that named a file that failed to read (the
/// usual first cause, since what that file held is then missing), and the first few errors, each
/// with the file and line to look at where the line itself does not say.
///
/// While one lives, the log keeps that first line; make it before anything is loaded.
class ErrorSummary {
public:
    ErrorSummary();
    ~ErrorSummary();
    ErrorSummary(const ErrorSummary&) = delete;
    ErrorSummary& operator=(const ErrorSummary&) = delete;

    /// Whether a log line says that a file of a level could not be read or did not parse.
    static bool NamesUnreadFile(std::string_view text);

    /// The text to print, empty when no error was logged. `level` is the module that the battle
    /// was played from, empty when none was; `script` is its joined trigger script, empty when
    /// none was made. Reads the level's files again to find the names that the lines give.
    std::string Text(std::string_view level, std::string_view script) const;
};

}  // namespace QELM::TarnWick
