#pragma once

namespace QM_AnimationSystem {

/// Makes the components of the preview and test scenes known to files, and the managers with them.
/// No battle needs these.
void RegisterDevTypes();

}  // namespace QM_AnimationSystem
