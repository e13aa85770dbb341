#pragma once

namespace Platform {

/// What a warning or error line is to the account that ends a run. It is set where the line is
/// made, by the code that knows what went wrong, so that no reader has to guess it from the words.
enum class LogKind {
    /// Nothing that the account singles out.
    Plain,
    /// Data read as written though most likely not as meant, such as a key written twice or a name
    /// that names nothing. Only ever a warning.
    Slip,
    /// A file of a level that could not be read or did not parse, so that what it held is missing.
    UnreadFile,
    /// A level that is not there, so that none of its files can be read.
    MissingLevel,
};

}  // namespace Platform
