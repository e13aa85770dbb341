#pragma once

#include <string_view>

namespace QM_AnimationSystem {

/// Makes the components of the preview and test scenes known to files, and the managers with them.
/// No battle needs these.
void RegisterDevTypes();

/// Keeps those components out of files instead, saying `reason` to a file that names one.
void WithholdDevTypes(std::string_view reason);

}  // namespace QM_AnimationSystem
