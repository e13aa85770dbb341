#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/LogKind.h"
#include "platform/core/LogSubject.h"

namespace Platform {

/// Base of everything that the game throws on purpose. The text says what went wrong and where;
/// the kind and the subject are those of the line that logs it.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    Error(const std::string& text, LogKind kind, LogSubject subject = {})
        : std::runtime_error(text), m_kind(kind), m_subject(std::move(subject)) {}

    LogKind Kind() const { return m_kind; }
    const LogSubject& Subject() const { return m_subject; }

private:
    LogKind m_kind = LogKind::Plain;
    LogSubject m_subject;
};

/// An argument that the operation cannot take.
class ArgumentError : public Error {
public:
    using Error::Error;
    ArgumentError(const std::string& text, const char* argumentName)
        : Error(text), m_argumentName(argumentName) {}

    /// Empty unless the thrower named the argument, which it does with a literal.
    const char* ArgumentName() const { return m_argumentName; }

private:
    const char* m_argumentName = "";
};

/// A number, index or enumeration value outside what the operation handles.
class ArgumentOutOfRangeError : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
};

/// A call that the object's present state does not allow.
class InvalidOperationError : public Error {
public:
    using Error::Error;
};

/// A value of another kind than the one asked for.
class InvalidCastError : public Error {
public:
    using Error::Error;
};

class KeyNotFoundError : public Error {
public:
    using Error::Error;
};

/// Use of something that is absent or already destroyed.
class NullReferenceError : public Error {
public:
    using Error::Error;
};

/// Text or bytes that do not have the form they should.
class FormatError : public Error {
public:
    using Error::Error;
};

/// Well-formed content that would unpack past the bound of its reader, such as a picture of more
/// pixels than a texture takes. Like a TooLargeError it is no reason to look elsewhere.
class UnpacksTooLargeError : public FormatError {
public:
    using FormatError::FormatError;
};

/// A file that cannot be read or written.
class IoError : public Error {
public:
    using Error::Error;
};

/// A file larger than its reader takes. Unlike other read failures it is no reason to look
/// elsewhere: the file is there, and whoever supplied it meant it to be used.
class TooLargeError : public IoError {
public:
    using IoError::IoError;
};

}  // namespace Platform
