#pragma once

#include <string>

namespace Platform {

/// One line of Arabic or Hebrew as a label must be given it, since labels only run left to right:
/// letters in their joined forms and in the order in which they are seen.
std::string FixRightToLeft(const std::string& text);

}  // namespace Platform
