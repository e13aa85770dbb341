/*
 * Builds a table of enumeration names from compiler-made signatures, where the index is the
 * member's number and an empty entry marks a number without a name. NameOf and Parse both rest on
 * that order.
 */
#include "platform/core/EnumNames.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/core/Text.h"

namespace Platform {
namespace {

/// A signature ends in "= Scope::Name]" for a member and in "= (Scope)7]" for a bare number.
std::string NameIn(std::string_view signature) {
    signature.remove_suffix(1);
    // Cuts after the last colon, bracket or space: "= Scope::Name" leaves "Name", and "= (Scope)7"
    // leaves "7", which parses as a number and so becomes empty.
    const std::string_view last = signature.substr(signature.find_last_of(":) ") + 1);
    return Text::ParseInt(last) ? std::string() : std::string(last);
}

}  // namespace

EnumNames::EnumNames(std::span<const char* const> signatures) {
    for (const char* signature : signatures) {
        m_names.push_back(NameIn(signature));
    }
}

std::string_view EnumNames::NameOf(int64_t number) const {
    return number >= 0 && number < std::ssize(m_names) ? m_names[number] : std::string_view();
}

int64_t EnumNames::Parse(const Value& value) const {
    if (!value.Is(Value::Kind::Text)) {
        return value.AsInteger();
    }
    const std::string& text = value.AsText();
    if (const auto number = Text::ParseInt(text)) {
        return *number;
    }
    const auto found = std::ranges::find(m_names, text);
    // Empty text would otherwise match the first unnamed entry.
    if (text.empty() || found == m_names.end()) {
        std::vector<std::string> names = m_names;
        std::erase(names, "");
        throw ArgumentError(fmt::format("\"{}\" is none of {}", text, fmt::join(names, ", ")));
    }
    return found - m_names.begin();
}

}  // namespace Platform
