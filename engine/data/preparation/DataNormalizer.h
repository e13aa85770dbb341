#pragma once

#include <string_view>

#include "engine/common/Types.h"
#include "qelm/engine/data.pb.h"

namespace QELM::Engine {

/// Brings a data file from an older editor up to date, in place: reports the deprecated fields,
/// moves their values to the fields that replaced them, and gives waves, lanes and sub-waves their
/// positional names. It runs on each JSON file before the modules are merged, and never fails.
class DataNormalizer {
public:
    enum class NormalizeResult {
        NoDeprecatedFields,
        /// Some were found, whether or not the level allowed moving them.
        DeprecatedFieldsUpdated,
        DeprecatedFieldsConflict,
    };

    /// A conflict is an old field set beside its replacement; resolving it drops the old one.
    enum class NormalizeLevel { NoUpdate, Update, UpdateAndResolveConflict };

    enum class LogLevel { NoLog, InfoLog, WarningLog, ErrorLog };

    /// `source` names the file in the lines about what it holds; it may be empty.
    static NormalizeResult Normalize(Proto::DataFile& file, NormalizeLevel level,
                                     LogLevel updateLog, LogLevel conflictLog,
                                     std::string_view source = {});

    DataNormalizer(Proto::DataFile& file, NormalizeLevel level, LogLevel updateLog,
                   LogLevel conflictLog, std::string_view source = {})
        : m_file(file),
          m_level(level),
          m_updateLog(updateLog),
          m_conflictLog(conflictLog),
          m_source(source) {}

    NormalizeResult Normalize();

    bool ShouldeUpdate() const { return m_level != NormalizeLevel::NoUpdate; }
    bool ShouldResolveConflict() const {
        return m_level == NormalizeLevel::UpdateAndResolveConflict;
    }

    static void LogMessage(LogLevel level, std::string_view text);

    /// How a migration reports a deprecated field, with or without a line in the log.
    void ReportUpdate(std::string_view text);
    void ReportSilentUpdate() { m_updated = true; }

    /// The same for one beside its replacement. Only a `serious` conflict shows in the result.
    void ReportConflict(std::string_view text, bool serious);

    /// The file being brought up to date, or "the data" when it was not named.
    std::string_view Source() const { return m_source.empty() ? "the data" : m_source; }

private:
    Proto::DataFile& m_file;
    NormalizeLevel m_level;
    LogLevel m_updateLog;
    LogLevel m_conflictLog;
    std::string_view m_source;
    bool m_updated = false;
    bool m_conflicted = false;
};

}  // namespace QELM::Engine
