/*
 * Spells out places for error messages and converts the scalar kinds, for the record and container
 * templates of the header to call.
 */
#include "terrain/JsonMapper.h"

#include <fmt/format.h>

#include "platform/core/Errors.h"
#include "platform/core/Text.h"

namespace QM::JsonMapper {

// Built from the root down by recursion. An unnamed root adds nothing, so no dot leads: a key, its
// element 3 and a key within that give `Points[3].Height`.
std::string Place::ToString() const {
    if (!Parent) {
        return Name ? Name : "";
    }
    const std::string before = Parent->ToString();
    return Name ? fmt::format("{}{}{}", before, before.empty() ? "" : ".", Name)
                : fmt::format("{}[{}]", before, Index);
}

void Place::Fail(std::string_view reason) const {
    const std::string where = ToString();
    throw Platform::FormatError(fmt::format("{} {}", where.empty() ? "the file" : where, reason));
}

void Place::Expect(const Json& node, JsonKind kind) const {
    if (const JsonKind found = Platform::KindOf(node); found != kind) {
        Fail(fmt::format("should be of kind {}, not {}", Platform::ToString(kind),
                         Platform::ToString(found)));
    }
}

template <typename T>
void ScalarForm<T>::Read(const Json& node, T& target, const Place& place) {
    if constexpr (std::is_same_v<T, std::string>) {
        // Null leaves the target as it was.
        if (node.is_null()) {
            return;
        }
        place.Expect(node, JsonKind::String);
    } else if constexpr (std::is_same_v<T, float>) {
        // A whole number such as 32 will do for a float, though 32.0 will not do for an int.
        if (Platform::KindOf(node) != JsonKind::Int) {
            place.Expect(node, JsonKind::Float);
        }
        // Compared as a double, before the conversion to float could leave its range.
        if (std::abs(node.get<double>()) > std::numeric_limits<float>::max()) {
            place.Fail("is too large");
        }
    } else {
        place.Expect(node, std::is_same_v<T, bool> ? JsonKind::Boolean : JsonKind::Int);
    }
    target = node.get<T>();
}

template <typename T>
Json ScalarForm<T>::Write(const T& source) {
    if constexpr (std::is_same_v<T, float>) {
        // By way of its shortest digits, or 1.23 would be written as 1.2300000190734863.
        return Platform::Text::ParseDouble(fmt::format("{}", source)).value_or(source);
    } else {
        return source;
    }
}

// The definitions above are visible only here, so a further scalar type needs a line here as well
// as its Form in the header.
template struct ScalarForm<bool>;
template struct ScalarForm<int>;
template struct ScalarForm<float>;
template struct ScalarForm<std::string>;

}  // namespace QM::JsonMapper
