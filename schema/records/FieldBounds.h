#pragma once

#include <string>

#include "schema/records/Record.h"

namespace QELM::Records {

/// The values that a number field may take for it to mean anything in a battle. Only a few fields
/// have one: the times and counts of the waves, where a value past any real level's would keep the
/// battle from ever ending. Levels of ours stay far inside them (docs/levels.md lists them).
struct FieldBound {
    double Least = 0;
    double Most = 0;
};

/// The bound of the field; null for a field that has none.
const FieldBound* BoundOf(const Field& field);

/// Throws a FormatError that says why, when the value that `record` holds in `field` lies outside
/// the field's bound; for a list, the last element is the one looked at. A field without a bound
/// always passes.
void CheckBound(const Record& record, const Field& field);

}  // namespace QELM::Records
