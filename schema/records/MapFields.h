#pragma once

#include <string_view>
#include <vector>

#include "schema/records/Record.h"

/// Maps of both kinds (see Maps.h), for code that walks records by reflection. Use these in place
/// of protobuf's reflection, which shows a plain map as a list of copies and, once that list has
/// been changed, rebuilds the map from it and so moves every record in it.
///
/// `field` must be a map of `record`. What is returned lives until its entry is removed.
namespace QELM::Records {

struct MapEntry {
    std::string_view Key;
    const Record* Value;
};

/// True for both kinds. A field that is repeated and not a map is a list.
bool IsMap(const Field& field);

const RecordType& MapValueType(const Field& field);

/// An ordered map's entries in their order, a plain map's by key.
std::vector<MapEntry> MapEntries(const Record& record, const Field& field);

/// The record under a key, or null.
Record* FindInMap(Record& record, const Field& field, std::string_view key);

/// The record under a key. A new key gets an empty record.
Record& FindOrAddInMap(Record& record, const Field& field, std::string_view key);

/// Whether the key was there.
bool RemoveFromMap(Record& record, const Field& field, std::string_view key);

}  // namespace QELM::Records
