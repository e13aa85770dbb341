#pragma once

#include <string_view>
#include <vector>

#include "schema/records/Record.h"

/// The maps of Maps.h, for code that walks records by reflection, where they would otherwise be
/// seen as lists of entries.
///
/// `field` must be a map of `record`, or these throw an ArgumentError. What is returned lives until
/// its entry is removed.
namespace QELM::Records {

struct MapEntry {
    std::string_view Key;
    const Record* Value;
};

/// A field that is repeated and not a map is a list.
bool IsMap(const Field& field);

const RecordType& MapValueType(const Field& field);

/// The entries in the map's order.
std::vector<MapEntry> MapEntries(const Record& record, const Field& field);

/// The record under a key, or null.
Record* FindInMap(Record& record, const Field& field, std::string_view key);

/// The record under a key. A new key gets an empty record.
Record& FindOrAddInMap(Record& record, const Field& field, std::string_view key);

/// Whether the key was there.
bool RemoveFromMap(Record& record, const Field& field, std::string_view key);

}  // namespace QELM::Records
