#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/data/preparation/DataNormalizer.h"
#include "schema/records/Record.h"

namespace QELM::Engine {

/// The treatments that a deprecated field can get, for the fields of one named record. Each does
/// nothing unless the field is set: present, or for a list not empty. Fields go by their numbers.
/// A text is what follows "<kind> <name> is using " in the log.
class Migration {
public:
    using Convert = std::function<void()>;

    enum class Severity {
        /// Logged as an issue.
        Mild,
        /// Logged as an error.
        Error,
        /// Logged as an issue, and shows in the normalizer's result.
        Serious,
    };

    struct Replacement {
        int OldField;
        int NewField;
        std::string_view UpdateText;
        std::string_view ConflictText;
        Severity Conflict;
    };

    Migration(DataNormalizer& normalizer, std::string_view kind, std::string_view name)
        : m_normalizer(normalizer), m_kind(kind), m_name(name) {}

    /// For a field that nothing reads any more.
    void Drop(Records::Record& record, int field, std::string_view text) const;

    /// For a field whose value `convert` carries over whatever the new field holds.
    void Move(Records::Record& record, int field, std::string_view text,
              const Convert& convert) const;

    /// For a field that must not be set beside its replacement. If it is, the replacement wins.
    void Replace(Records::Record& record, const Replacement& replacement,
                 const Convert& convert) const;

    /// For the migrations that fit none of the above.
    void Report(std::string_view text) const;
    DataNormalizer& Normalizer() const { return m_normalizer; }

private:
    std::string Line(std::string_view tag, std::string_view text) const;

    DataNormalizer& m_normalizer;
    std::string_view m_kind;
    std::string_view m_name;
};

}  // namespace QELM::Engine
