/*
 * Finds a key by its name, with arithmetic for the letters and a table for the rest.
 */
#include "platform/input/Key.h"

#include <algorithm>
#include <array>

namespace Platform {

namespace {

// The order must follow `Key` from `Space` on, because the place gives the key. The assertion
// below checks only the count.
constexpr auto NamesAfterLetters = std::to_array<std::string_view>(
    {"Space",      "Equals",      "KeypadPlus",   "Enter",     "Escape",
     "Backspace",  "Delete",      "Tab",          "Home",      "End",
     "LeftArrow",  "RightArrow",  "UpArrow",      "DownArrow", "LeftShift",
     "RightShift", "LeftControl", "RightControl", "LeftAlt",   "RightAlt"});
static_assert(NamesAfterLetters.size() == size_t(Key::Other) - size_t(Key::Space));

}  // namespace

std::optional<Key> FindKey(std::string_view name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        return Key(name[0] - 'A');
    }
    const auto found = std::ranges::find(NamesAfterLetters, name);
    if (found == NamesAfterLetters.end()) {
        return std::nullopt;
    }
    // "Enter" is at place 3, and `Space` + 3 is `Enter`.
    return Key(int(Key::Space) + (found - NamesAfterLetters.begin()));
}

}  // namespace Platform
