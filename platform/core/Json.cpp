#include "platform/core/Json.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/core/Errors.h"

namespace Platform {
namespace {

/// Copying and walking a tree recurse, so a hostile file must not choose the depth.
constexpr int MaxDepth = 200;

template <typename Integer>
JsonKind KindOfInteger(Integer value) {
    if (std::in_range<int32_t>(value)) {
        return JsonKind::Int;
    }
    return std::in_range<int64_t>(value) ? JsonKind::Long : JsonKind::Float;
}

/// How a text is nested and how many values it holds, found without parsing it: a text of a few
/// megabytes can hold millions of values, each of which costs far more parsed than written.
struct Shape {
    bool TooDeep = false;
    uint64_t Values = 0;
};

Shape ShapeOf(std::string_view text) {
    Shape shape;
    // Whether each open container is an object, whose strings alternate between key and value.
    std::array<bool, MaxDepth + 1> inObject{};
    int depth = 0;
    bool keyNext = false;
    bool inScalar = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool scalar = c != '"' && c != '{' && c != '[' && c != '}' && c != ']' && c != ',' &&
                            c != ':' && c != ' ' && c != '\n' && c != '\r' && c != '\t';
        if (scalar) {
            shape.Values += !inScalar;
            inScalar = true;
            continue;
        }
        inScalar = false;
        switch (c) {
            case '"':
                shape.Values += !keyNext;
                keyNext = false;
                for (++i; i < text.size() && text[i] != '"'; ++i) {
                    i += text[i] == '\\';
                }
                break;
            case '{':
            case '[':
                ++shape.Values;
                // Deeper than that, keys are no longer told from values: such a text is refused
                // for its depth wherever depth matters.
                shape.TooDeep = shape.TooDeep || ++depth > MaxDepth;
                inObject[std::min(depth, MaxDepth)] = c == '{';
                keyNext = c == '{';
                break;
            case '}':
            case ']':
                depth = std::max(depth - 1, 0);
                keyNext = false;
                break;
            case ',': keyNext = inObject[std::min(depth, MaxDepth)]; break;
            case ':': keyNext = false; break;
            default: break;
        }
    }
    return shape;
}

[[noreturn]] void Fail(std::string_view source, std::string_view reason) {
    throw FormatError(fmt::format("{}{}{}", source, source.empty() ? "" : ": ", reason));
}

void RequireValueCount(uint64_t values, std::string_view source) {
    if (!JsonValues.Use(values)) {
        throw TooLargeError(
            fmt::format("{}{}it holds {} values, more than the {} that are read of a file", source,
                        source.empty() ? "" : ": ", values, JsonValues.Figure()));
    }
}

}  // namespace

JsonKind KindOf(const Json& node) {
    switch (node.type()) {
        case Json::value_t::object: return JsonKind::Object;
        case Json::value_t::array: return JsonKind::Array;
        case Json::value_t::string: return JsonKind::String;
        case Json::value_t::number_integer: return KindOfInteger(node.get<int64_t>());
        case Json::value_t::number_unsigned: return KindOfInteger(node.get<uint64_t>());
        case Json::value_t::number_float: return JsonKind::Float;
        case Json::value_t::boolean: return JsonKind::Boolean;
        default: return JsonKind::None;
    }
}

std::string_view ToString(JsonKind kind) {
    constexpr std::string_view Names[] = {"None", "Object", "Array", "String",
                                          "Int",  "Long",   "Float", "Boolean"};
    return Names[static_cast<int>(kind)];
}

Bound JsonValues{"jsonValues", 1'000'000, "values"};

void RequireJsonShape(std::string_view text, std::string_view source) {
    const Shape shape = ShapeOf(text);
    if (shape.TooDeep) {
        Fail(source, fmt::format("nested more than {} levels deep", MaxDepth));
    }
    RequireValueCount(shape.Values, source);
}

void RequireJsonValues(std::string_view text, std::string_view source) {
    RequireValueCount(ShapeOf(text).Values, source);
}

Json ParseJson(std::string_view text, std::string_view source) {
    RequireJsonShape(text, source);
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        // The library leads with an error code in brackets that means nothing to an author.
        const std::string_view message = error.what();
        Fail(source, message.substr(message.find("] ") + 2));
    }
}

const Json* FindMember(const Json& node, std::string_view key) {
    if (!node.is_object()) {
        return nullptr;
    }
    const auto& members = node.get_ref<const Json::object_t&>();
    const auto member = members.find(key);
    return member == members.end() ? nullptr : &member->second;
}

const Json& Member(const Json& node, std::string_view key) {
    if (const Json* member = FindMember(node, key)) {
        return *member;
    }
    throw KeyNotFoundError(fmt::format("The key \"{}\" is missing.", key));
}

}  // namespace Platform
