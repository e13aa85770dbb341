#pragma once

#include <string>
#include <string_view>

#include "schema/records/ReadError.h"
#include "schema/records/Record.h"

namespace QELM::Records {

/// What becomes of a key that is neither the JSON name nor the schema name of a field.
enum class UnknownKeys { Skip, Fail };

/// Whether the text names the lists and maps that hold nothing.
enum class EmptyCollections { Omit, Write };

/// Reads a JSON object on top of what the record holds: a value overwrites, a sub-record replaces,
/// an array appends and a map sets its keys. A null makes a number, text or enumeration present
/// with its zero, a sub-record absent, and a list or map empty.
///
/// Throws a JsonSyntaxError when the text is malformed anywhere, and otherwise a JsonSchemaError
/// for the first misfit. The record then keeps what was read up to the fault.
void MergeJson(Record& record, std::string_view text, UnknownKeys unknownKeys = UnknownKeys::Skip);

template <typename T>
T ParseJson(std::string_view text, UnknownKeys unknownKeys = UnknownKeys::Skip) {
    T record;
    MergeJson(record, text, unknownKeys);
    return record;
}

/// The JSON form on one line, fields by number: `{ "x": 0, "names": [ "a", "b" ] }`. This is also
/// how log lines show a record.
std::string ToJson(const Record& record, EmptyCollections empty = EmptyCollections::Omit);

}  // namespace QELM::Records
