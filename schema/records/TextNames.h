#pragma once

#include <google/protobuf/generated_enum_reflection.h>

#include <optional>
#include <string>
#include <string_view>

#include "schema/records/Record.h"

/// The names by which log lines, debug displays and scripts know enumeration values and the
/// members of a oneof. Files use the schema's own names instead.
namespace QELM::Records {

enum class LetterCase { Exact, Ignore };

/// A field or oneof name in PascalCase: `absolute_height` gives "AbsoluteHeight".
std::string PascalCase(std::string_view name);

/// The text name of an enumeration value: its schema name in PascalCase, less the enumeration's own
/// name where it begins with that. `CANNON_V2` gives "CannonV2". An unnamed number gives its
/// digits.
std::string EnumName(const EnumType& type, int number);

template <typename Enum>
std::string EnumName(Enum value) {
    return EnumName(*google::protobuf::GetEnumDescriptor<Enum>(), value);
}

/// The value with this text name.
std::optional<int> ParseEnum(const EnumType& type, std::string_view name,
                             LetterCase letterCase = LetterCase::Exact);

template <typename Enum>
std::optional<Enum> ParseEnum(std::string_view name, LetterCase letterCase = LetterCase::Exact) {
    const auto number = ParseEnum(*google::protobuf::GetEnumDescriptor<Enum>(), name, letterCase);
    return number ? std::optional(static_cast<Enum>(*number)) : std::nullopt;
}

/// The name of a oneof's case: its member's name in PascalCase, or "None" for 0. A number that no
/// field has gives its digits.
std::string CaseName(const RecordType& type, int oneofCase);

/// As in `CaseName<Actor>(actor.oneof_actor_type_case())`.
template <typename T>
std::string CaseName(int oneofCase) {
    return CaseName(*T::descriptor(), oneofCase);
}

/// The case with this name: a member's field number, or 0 for "None".
std::optional<int> ParseCase(const Oneof& oneof, std::string_view name,
                             LetterCase letterCase = LetterCase::Exact);

}  // namespace QELM::Records
