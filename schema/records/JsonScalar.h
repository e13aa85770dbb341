#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "schema/records/Record.h"

namespace QELM::Records {

/// A JSON value that is neither an object nor an array.
using JsonScalar = std::variant<std::nullptr_t, bool, int64_t, double, std::string>;

/// Sets a number, truth value, text or enumeration field, or appends to a list of them. Null stands
/// for the type's zero. A value that the field cannot take is a FormatError, which does not say
/// where.
void StoreScalar(Record& record, const Field& field, JsonScalar value);

/// The complaint about a value of the wrong kind for the field or, in a list, for its elements.
std::string DescribeExpected(const Field& field);

}  // namespace QELM::Records
