#pragma once

#include <string>
#include <string_view>

namespace Platform {

/// The name of a shader input, as cheap to compare as a number. Making one costs a hash look-up,
/// so code that sets a value every frame keeps the name in a constant.
class PropertyName {
public:
    PropertyName(std::string_view text);
    PropertyName(const char* text) : PropertyName(std::string_view(text)) {}
    PropertyName(const std::string& text) : PropertyName(std::string_view(text)) {}

    const std::string& Text() const { return *m_text; }

    bool operator==(const PropertyName&) const = default;

private:
    const std::string* m_text;
};

}  // namespace Platform
