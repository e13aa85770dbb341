#pragma once

#include <string>
#include <utility>

#include "platform/core/Errors.h"

namespace QELM::Records {

/// Input that could not be read into a record. what() gives both the reason and the place.
class ReadError : public Platform::FormatError {
public:
    /// `subject` is what a line that logs it is about.
    ReadError(std::string reason, std::string where, Platform::LogSubject subject = {})
        : FormatError(where.empty() ? reason : reason + " (at " + where + ")",
                      Platform::LogKind::Plain, std::move(subject)),
          m_reason(std::move(reason)),
          m_where(std::move(where)) {}

    const std::string& Reason() const { return m_reason; }

    /// Empty when the fault lies with the input as a whole.
    const std::string& Where() const { return m_where; }

private:
    std::string m_reason;
    std::string m_where;
};

/// Text that is not well-formed JSON. The place reads "line 3, column 14".
class JsonSyntaxError : public ReadError {
public:
    using ReadError::ReadError;
};

/// Well-formed JSON that does not fit the record. The place is a path of schema names, such as
/// `spawn_waves["Wave01"].spawn_lanes[2].name`.
class JsonSchemaError : public ReadError {
public:
    using ReadError::ReadError;
};

/// Bytes that do not follow the wire format. The place reads "byte 17, in units.value".
class BinaryFormatError : public ReadError {
public:
    using ReadError::ReadError;
};

}  // namespace QELM::Records
