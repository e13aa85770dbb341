#pragma once

#include <functional>
#include <string>

#include "schema/records/Record.h"

/// The upkeep of the maps of Maps.h, which protobuf takes for lists. For this library's own use.
namespace QELM::Records::OrderedMaps {

/// Whether the field is a list of a nested `...Entry` record made of `key` and `value`.
bool IsOrderedMap(const Field& field);

/// Whether a record of this type can hold an ordered map, at any depth.
bool MayOccurIn(const RecordType& type);

const std::string& KeyOf(const Record& entry);
const Record& ValueOf(const Record& entry);
Record& ValueOf(Record& entry);

/// Adds an entry without looking for its key, and returns its value.
Record& Append(Record& record, const Field& field, std::string key);

/// Hears of a key that a map held more than once, each time it comes again.
using DuplicateKey = std::function<void(const Field& map, const std::string& key)>;

/// Leaves each key once in every ordered map of the record: in its first place, with its last
/// value.
void FoldDuplicates(Record& record, const DuplicateKey& onDuplicate = {});

/// The same, after `source` was merged into `target`, for a target that held each key once before:
/// it walks only what the merge brought in.
void FoldMergedDuplicates(Record& target, const Record& source);

/// Puts every ordered map of the record in key order.
void SortByKey(Record& record);

}  // namespace QELM::Records::OrderedMaps
