#pragma once

#include <string>
#include <string_view>

#include "platform/core/Text.h"

namespace Platform {

/// Any file, as it is.
struct TextAsset {
    /// The file's name without its folder and last extension.
    std::string Name;
    std::string Bytes;
    /// Where the catalogue read it; empty for a text made in memory.
    std::string Address;

    std::string_view Text() const { return Text::WithoutByteOrderMark(Bytes); }
};

}  // namespace Platform
