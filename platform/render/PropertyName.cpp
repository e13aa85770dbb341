/*
 * Stores each distinct name once for the whole program, so that names can be compared by pointer.
 */
#include "platform/render/PropertyName.h"

#include <unordered_set>

namespace Platform {
namespace {

struct TextHash : std::hash<std::string_view> {
    using is_transparent = void;
};

const std::string& Intern(std::string_view text) {
    // The set's nodes never move as it grows, so the pointers handed out stay valid.
    static std::unordered_set<std::string, TextHash, std::equal_to<>> names;
    const auto known = names.find(text);
    return known != names.end() ? *known : *names.emplace(text).first;
}

}  // namespace

PropertyName::PropertyName(std::string_view text) : m_text(&Intern(text)) {}

}  // namespace Platform
