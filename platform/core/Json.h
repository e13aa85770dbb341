#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/core/JsonObjectMap.h"

namespace Platform {

/// A JSON document tree whose objects keep their keys in file order.
using Json = nlohmann::basic_json<JsonObjectMap>;

/// What a node holds. Whole numbers are Int or Long by their range; anything written with a
/// fraction or an exponent, or too big for a Long, is a Float.
enum class JsonKind { None, Object, Array, String, Int, Long, Float, Boolean };

JsonKind KindOf(const Json& node);

/// The kind's name as log lines show it.
std::string_view ToString(JsonKind kind);

/// Parses a whole document. Throws a FormatError with the line and column, led by `source` (the
/// file's name) when one is given.
Json ParseJson(std::string_view text, std::string_view source = {});

/// The member of an object, or null when there is none or the node is no object.
const Json* FindMember(const Json& node, std::string_view key);

/// The member of an object; throws a KeyNotFoundError when there is none.
const Json& Member(const Json& node, std::string_view key);

}  // namespace Platform
