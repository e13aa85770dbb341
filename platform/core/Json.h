#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/core/Bound.h"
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

/// The most values that one file may hold (objects, arrays and what they hold, each counted):
/// parsed, each takes many times the bytes that it was written in.
extern Bound JsonValues;

/// Throws a FormatError for a text nested too deeply to be walked, and a TooLargeError for one
/// of more values than JsonValues allows, led by `source` when one is given. Counts without
/// parsing, so it comes before any other work on the text.
void RequireJsonShape(std::string_view text, std::string_view source = {});

/// Throws only the TooLargeError of RequireJsonShape: for a reader that has a bound of its own on
/// how deeply a text nests.
void RequireJsonValues(std::string_view text, std::string_view source = {});

/// Parses a whole document, shape checked first. Throws a FormatError with the line and column,
/// led by `source` (the file's name) when one is given.
Json ParseJson(std::string_view text, std::string_view source = {});

/// The member of an object, or null when there is none or the node is no object.
const Json* FindMember(const Json& node, std::string_view key);

/// The member of an object; throws a KeyNotFoundError when there is none.
const Json& Member(const Json& node, std::string_view key);

}  // namespace Platform
