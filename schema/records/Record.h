#pragma once

#include <cstddef>

namespace google::protobuf {
class Descriptor;
class EnumDescriptor;
class FieldDescriptor;
class Message;
class OneofDescriptor;
}  // namespace google::protobuf

/// What every record of the three schemas can do beyond its generated accessors. Copy records with
/// their own constructors, but merge, compare, read and write them here: the generated operations
/// take the maps for lists.
namespace QELM::Records {

using Record = google::protobuf::Message;
using RecordType = google::protobuf::Descriptor;
using Field = google::protobuf::FieldDescriptor;
using Oneof = google::protobuf::OneofDescriptor;
using EnumType = google::protobuf::EnumDescriptor;

/// How many levels of records may lie below the one being read, in either form. A map counts as a
/// level of its own.
inline constexpr int MaxNesting = 64;

/// Lays `source` over `target`. Present fields overwrite, zeros included; sub-records merge; lists
/// append; a map entry replaces the one under its key whole and keeps that one's place. The two may
/// be the same record. Records of different types are an ArgumentError.
void Merge(Record& target, const Record& source);

/// A copy of `base` with `overlay` merged into it.
template <typename T>
T Merged(T base, const T& overlay) {
    Merge(base, overlay);
    return base;
}

/// Same type, same fields present, same values and same unknown fields. Real numbers compare by
/// their bits, so 0.0 differs from -0.0 and a NaN equals itself. The order of a map does not count.
bool Equals(const Record& left, const Record& right);

/// Equal for records that Equals calls equal.
std::size_t Hash(const Record& record);

}  // namespace QELM::Records
