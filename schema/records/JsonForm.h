#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "schema/records/ReadError.h"
#include "schema/records/Record.h"

namespace QELM::Records {

/// What becomes of a key that is neither the JSON name nor the schema name of a field.
enum class UnknownKeys { Skip, Fail };

/// Whether the text names the lists and maps that hold nothing.
enum class EmptyCollections { Omit, Write };

/// What a read took although its author most likely meant something else: a key written twice in
/// one object, of which only the last value counts, or a key that names no field and is skipped.
/// Each line says which key, and where: "line 4: the key ...", when the line is found.
struct JsonNotes {
    /// At most MostLines of them, in the order met.
    std::vector<std::string> Lines;
    /// Beside each line, the schema's path of the field that it is about; empty for none.
    std::vector<std::string> Fields;
    /// How many more there were.
    size_t Unlisted = 0;

    static constexpr size_t MostLines = 5;

    /// The text being read, which MergeJson sets, and how far into it the keys of the notes so far
    /// were found.
    std::string_view Text;
    size_t Searched = 0;

    void Add(std::string line, std::string field = {});
    /// Adds a note about the key `key`, met after those of the notes before it.
    void AddAt(std::string_view key, std::string line, std::string field = {});
    /// Adds a note about the last time that `key` is written as a key, since that one counts.
    void AddAtLast(std::string_view key, std::string line);
};

/// Reads a JSON object on top of what the record holds: a value overwrites, a sub-record replaces,
/// an array appends and a map sets its keys. A null makes a number, text or enumeration present
/// with its zero, a sub-record absent, and a list or map empty. A number outside the bound of its
/// field (FieldBounds.h) is a misfit like one that its type cannot hold.
///
/// Throws a JsonSyntaxError when the text is malformed anywhere, and otherwise a JsonSchemaError
/// for the first misfit. The record then keeps what was read up to the fault. `notes`, when given,
/// hears of what was read though it looks like a slip.
void MergeJson(Record& record, std::string_view text, UnknownKeys unknownKeys = UnknownKeys::Skip,
               JsonNotes* notes = nullptr);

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
