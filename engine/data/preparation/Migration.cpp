/*
 * Carries out the treatments through protobuf reflection, so that one piece of code serves every
 * message type. Drop is a Move that converts nothing, and Replace is a Move unless both fields are
 * set. The normalizer holds the level and collects the reports.
 */
#include "engine/data/preparation/Migration.h"

namespace QELM::Engine {
namespace {

// Reflection needs FieldSize for lists and HasField for single fields; the wrong one is a fatal
// error. The number has to belong to the record's type, as the descriptor gives null for an
// unknown one.
bool IsSet(const Records::Record& record, int number) {
    const Records::Field* field = record.GetDescriptor()->FindFieldByNumber(number);
    return field->is_repeated() ? record.GetReflection()->FieldSize(record, field) > 0
                                : record.GetReflection()->HasField(record, field);
}

void Clear(Records::Record& record, int number) {
    record.GetReflection()->ClearField(&record, record.GetDescriptor()->FindFieldByNumber(number));
}

}  // namespace

void Migration::Drop(Records::Record& record, int field, std::string_view text) const {
    Move(record, field, text, [] {});
}

void Migration::Move(Records::Record& record, int field, std::string_view text,
                     const Convert& convert) const {
    if (!IsSet(record, field)) {
        return;
    }
    // Reported at every level, even when the value then stays where it is.
    Report(text);
    if (m_normalizer.ShouldeUpdate()) {
        // Has to come before Clear, since the conversion reads the old field.
        convert();
        Clear(record, field);
    }
}

void Migration::Replace(Records::Record& record, const Replacement& replacement,
                        const Convert& convert) const {
    // With just the new field set, Move finds no old one and does nothing.
    if (!IsSet(record, replacement.OldField) || !IsSet(record, replacement.NewField)) {
        Move(record, replacement.OldField, replacement.UpdateText, convert);
        return;
    }
    const std::string_view tag =
        replacement.Conflict == Severity::Error ? "DataError" : "DataIssue";
    m_normalizer.ReportConflict(Line(tag, replacement.ConflictText),
                                replacement.Conflict == Severity::Serious);
    // `convert` is not run here, so the new field keeps its value. Below this level both fields
    // stay.
    if (m_normalizer.ShouldResolveConflict()) {
        Clear(record, replacement.OldField);
    }
}

void Migration::Report(std::string_view text) const {
    m_normalizer.ReportUpdate(Line("DataIssue", text));
}

std::string Migration::Line(std::string_view tag, std::string_view text) const {
    return fmt::format("[{}] {} {} is using {}", tag, m_kind, m_name, text);
}

}  // namespace QELM::Engine
