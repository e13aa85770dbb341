/*
 * Turns schema names into text names and back. The parsers do not take a name apart: they build
 * the text name of one candidate after another and compare, so both directions rest on the same
 * naming rules. Where two candidates share a text name, the first declared wins.
 */
#include "schema/records/TextNames.h"

#include <google/protobuf/descriptor.h>

#include <algorithm>

#include "platform/core/Text.h"

namespace QELM::Records {
namespace {

constexpr std::string_view NoCase = "None";

bool IsUpper(char letter) {
    return letter >= 'A' && letter <= 'Z';
}

bool IsLower(char letter) {
    return letter >= 'a' && letter <= 'z';
}

char ToUpper(char letter) {
    return IsLower(letter) ? static_cast<char>(letter - 'a' + 'A') : letter;
}

char ToLower(char letter) {
    return IsUpper(letter) ? static_cast<char>(letter - 'A' + 'a') : letter;
}

bool SameName(std::string_view left, std::string_view right, LetterCase letterCase) {
    return letterCase == LetterCase::Exact
               ? left == right
               : Platform::Text::ToLower(left) == Platform::Text::ToLower(right);
}

/// Case and underscores do not count. A name that is nothing but the prefix stays whole.
std::string_view WithoutPrefix(std::string_view name, std::string_view prefix) {
    // `at` walks the letters of the name and steps over underscores, as the loop does for the
    // prefix. With the prefix `TileKind`, `TILE_KIND_FLAT` is left as `FLAT`.
    size_t at = name.find_first_not_of('_');
    for (const char letter : prefix) {
        if (letter == '_') {
            continue;
        }
        // The name may run out before the prefix does, so the end is tested before `name[at]` is
        // read.
        if (at == std::string_view::npos || ToLower(name[at]) != ToLower(letter)) {
            return name;
        }
        at = name.find_first_not_of('_', at + 1);
    }
    return at == std::string_view::npos ? name : name.substr(at);
}

std::string TextName(const google::protobuf::EnumValueDescriptor& value) {
    std::string text;
    // The letter before, as the schema spells it and not as it was written out: in `CANNON` each
    // letter after the first follows a capital and is lowered. Starting with an underscore makes
    // the first letter a capital.
    char previous = '_';
    for (const char letter : WithoutPrefix(value.name(), value.type()->name())) {
        if (letter != '_') {
            text += IsLower(previous)   ? letter
                    : IsUpper(previous) ? ToLower(letter)
                                        : ToUpper(letter);
        }
        previous = letter;
    }
    return text;
}

}  // namespace

std::string PascalCase(std::string_view name) {
    std::string text;
    char previous = '_';
    for (const char letter : name) {
        if (letter != '_') {
            text += previous == '_' ? ToUpper(letter) : letter;
        }
        previous = letter;
    }
    return text;
}

std::string EnumName(const EnumType& type, int number) {
    const auto* value = type.FindValueByNumber(number);
    return value != nullptr ? TextName(*value) : std::to_string(number);
}

std::optional<int> ParseEnum(const EnumType& type, std::string_view name, LetterCase letterCase) {
    for (int i = 0; i < type.value_count(); ++i) {
        if (SameName(TextName(*type.value(i)), name, letterCase)) {
            return type.value(i)->number();
        }
    }
    return std::nullopt;
}

std::string CaseName(const RecordType& type, int oneofCase) {
    // 0 means that no member is set; field numbers start at 1, so it cannot clash with one.
    if (oneofCase == 0) {
        return std::string(NoCase);
    }
    const Field* member = type.FindFieldByNumber(oneofCase);
    return member != nullptr ? PascalCase(member->name()) : std::to_string(oneofCase);
}

std::optional<int> ParseCase(const Oneof& oneof, std::string_view name, LetterCase letterCase) {
    for (int i = 0; i < oneof.field_count(); ++i) {
        if (SameName(PascalCase(oneof.field(i)->name()), name, letterCase)) {
            return oneof.field(i)->number();
        }
    }
    // Members are tried first, so one called `none` would win over the empty case. An unknown name
    // gives no value, which differs from 0.
    return SameName(NoCase, name, letterCase) ? std::optional(0) : std::nullopt;
}

}  // namespace QELM::Records
