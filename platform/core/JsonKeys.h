#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// A key that one object of a JSON text gives twice, and the way to that object from the root,
/// such as `Lanes.Road` or `GameEntityList[2]`; empty for the root itself.
struct KeyWrittenTwice {
    std::string Key;
    std::string Where;

    /// "the key "Route" is written twice in one object (at Lanes.Road); the last one counts"
    std::string Text() const;
};

/// The first `most` keys that an object of the text gives again, in the order met; a document
/// tree keeps only the last value of each and so cannot tell. Text that is not JSON gives what
/// was found before the fault.
std::vector<KeyWrittenTwice> KeysWrittenTwice(std::string_view text, size_t most = 5);

/// Where `key` is next written as the key of an object in the text, from byte `from` on; npos when
/// it is not. A key in quotes and followed by a colon cannot stand inside a string, whose quotes
/// are escaped. A key that is written with escapes of its own is not found.
size_t KeyAt(std::string_view text, std::string_view key, size_t from = 0);

}  // namespace Platform
