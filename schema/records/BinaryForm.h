#pragma once

#include <string>
#include <string_view>

#include "schema/records/ReadError.h"
#include "schema/records/Record.h"

namespace QELM::Records {

/// Reads wire data on top of what the record holds, by the rules of Merge. Throws a
/// BinaryFormatError; the record then keeps what was read up to the fault.
void MergeBinary(Record& record, std::string_view bytes);

template <typename T>
T ParseBinary(std::string_view bytes) {
    T record;
    MergeBinary(record, bytes);
    return record;
}

/// The wire form: the same bytes for a record and its copy, in every run. Maps are written in their
/// order.
std::string ToBinary(const Record& record);

}  // namespace QELM::Records
