#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Value.h"

namespace Platform {

/// The members of an enumeration by name.
class EnumNames {
public:
    /// Members from 0 up to this are found by themselves; others go by number.
    static constexpr int Limit = 48;

    template <typename Enum>
    static const EnumNames& Of() {
        static const EnumNames names = Collect<Enum>(std::make_integer_sequence<int, Limit>{});
        return names;
    }

    /// Empty for a number that has no name.
    std::string_view NameOf(int64_t number) const;

    /// Takes a name or a number, also one written as text; else throws an ArgumentError that
    /// lists the names.
    int64_t Parse(const Value& value) const;

private:
    explicit EnumNames(std::span<const char* const> signatures);

    // The compiler spells out the member in this function's signature.
    template <auto Member>
    static const char* Signature() {
        return __PRETTY_FUNCTION__;
    }

    template <typename Enum, int... Numbers>
    static EnumNames Collect(std::integer_sequence<int, Numbers...>) {
        const char* const signatures[] = {Signature<static_cast<Enum>(Numbers)>()...};
        return EnumNames(signatures);
    }

    std::vector<std::string> m_names;
};

/// The member's name, or its number when it has none.
template <typename Enum>
std::string EnumName(Enum member) {
    const auto number = static_cast<int64_t>(member);
    const std::string_view name = EnumNames::Of<Enum>().NameOf(number);
    return name.empty() ? std::to_string(number) : std::string(name);
}

}  // namespace Platform
