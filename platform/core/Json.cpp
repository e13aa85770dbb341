#include "platform/core/Json.h"

#include <fmt/format.h>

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

bool IsNestedTooDeeply(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size() && depth <= MaxDepth; ++i) {
        const char c = text[i];
        if (inString) {
            inString = c != '"';
            i += c == '\\';
        } else {
            inString = c == '"';
            depth += (c == '[' || c == '{') - (c == ']' || c == '}');
        }
    }
    return depth > MaxDepth;
}

[[noreturn]] void Fail(std::string_view source, std::string_view reason) {
    throw FormatError(fmt::format("{}{}{}", source, source.empty() ? "" : ": ", reason));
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

Json ParseJson(std::string_view text, std::string_view source) {
    if (IsNestedTooDeeply(text)) {
        Fail(source, fmt::format("nested more than {} levels deep", MaxDepth));
    }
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
