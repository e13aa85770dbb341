#pragma once

#include <optional>

#include "platform/core/Value.h"
#include "schema/records/Record.h"

/// Between the fields of records and untyped values. A value that does not fit is an error.
namespace QELM::TarnWick::FieldValues {

bool HoldsRecords(const Records::Field& field);

/// A field that holds no records or, given an index in range, one element of such a list.
/// Enumerations are read as numbers, and written as numbers or names.
Platform::Value ReadPlain(const Records::Record& record, const Records::Field& field,
                          std::optional<int> index = std::nullopt);

/// An index just past a list's end appends.
void WritePlain(Records::Record& record, const Records::Field& field, std::optional<int> index,
                const Platform::Value& value);

/// Makes the record a copy of a RecordView's, or fills it from a table of its fields.
void Assign(Records::Record& record, const Platform::Value& value);

/// Replaces a field of any kind whole; nil clears it. A failure leaves it as it was.
void AssignField(Records::Record& record, const Records::Field& field,
                 const Platform::Value& value);

}  // namespace QELM::TarnWick::FieldValues
